#pragma once
// The UML class on the page canvas: a box with a name compartment
// (stereotype, name, properties), an attribute compartment and an operation
// compartment. It holds its members (attributes, operations) and its own
// key/value properties; the member records are the member model's.
//
// Line (ClassEntityLine): the canvas record (type "uml_class", ending with
// the MISC section and its ";") followed directly by
//   ,<package>,<font face>,<fill colour>,<stereotype>,<properties>,
//    <display options>,<attribute count>,<operation count>
//    {,<attribute record>}{,<operation record>},<title>;
// with package, stereotype, the property list and the title escaped. The
// title comes last, after the records the counts announce, so a reader that
// does not know it reads the rest of the line as before.
//
// Display option bits: 0x01 only public members are listed; 0x02 no access
// signs; 0x04 no attributes listed; 0x08 no operations listed; 0x10
// parameters shown by their types alone. Hidden members show as a row "...".

#include "uml/class_attribute.h"
#include "uml/class_operation.h"
#include "uml/class_property.h"
#include "uml/header_import.h"
#include "uml/uml_shape.h"

#include <memory>
#include <string>
#include <vector>

class CUMLEntityClass : public CUMLShape {
public:
    static constexpr const char* kTypeName = "uml_class";
    static constexpr unsigned kDialogTemplate = 114;
    // The name a new class gets.
    static constexpr int kDefaultNameString = 122;
    static constexpr int kDefaultWidth = 128;
    static constexpr int kDefaultHeight = 64;
    static constexpr std::uint32_t kDefaultFill = 0x00D9FFFF;
    // The bundle section holding the captions of the class's popup entries.
    static constexpr const char* kMenuSection = "menu 106";
    // Object command: import a C++ header into the class.
    static constexpr unsigned kCommandImportHeader = 198;

    enum DisplayOption : int {
        ShowPublicOnly = 0x01,
        HideAccessSigns = 0x02,
        HideAttributes = 0x04,
        HideOperations = 0x08,
        ParameterTypesOnly = 0x10,
    };

    CUMLEntityClass();
    ~CUMLEntityClass() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The widget base's copy (title and stereotype included), then deep
    // copies of the source class's attributes, operations and properties.
    void Copy(const CDiagramEntity* src) override;
    bool FromString(const std::string& text) override;
    std::string GetString() const override;
    // 198 asks for a header file and imports it (true whether or not a file
    // was chosen); the rest goes to the canvas object.
    bool DoMessage(unsigned command, CDiagramEntity* sender, QWidget* from) override;
    // Import header (198), then the entries of any canvas object.
    qv::PopupMenuItems GetPopupMenuItems() const override;
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The name trimmed, without CR, LF and blanks; then the minimum size.
    void SetTitle(const std::string& title) override;
    // Width from the name, height from the rows shown, at least the default
    // size and the widest link offsets, rounded to 8; a smaller rectangle
    // grows to it (and the links attached follow).
    void UpdateMinimumSize() override;

    // Reads the header file at path into the class (name, members, base
    // classes as the "baseClass" property); false (a message shown, the
    // class unchanged) when it cannot.
    virtual bool ImportHeader(const std::string& path);

    // The class's C++ implementation and header texts from the template
    // files of the program folder; "" with the page's error text set when a
    // template cannot be read.
    virtual std::string GenerateCppText();
    virtual std::string GenerateHeaderText();

    // --- members ---------------------------------------------------------------
    int GetAttributeCount() const { return m_attributes.GetSize(); }
    int GetOperationCount() const { return m_operations.GetSize(); }
    CAttribute* GetAttribute(int index) const { return m_attributes.GetAt(index); }
    COperation* GetOperation(int index) const { return m_operations.GetAt(index); }
    void ClearAttributes() { m_attributes.RemoveAll(); }
    void ClearOperations() { m_operations.RemoveAll(); }
    void ClearProperties() { m_properties.RemoveAll(); }
    // Append (taking ownership), then UpdateMinimumSize.
    void AddAttribute(std::unique_ptr<CAttribute> attribute);
    void AddOperation(std::unique_ptr<COperation> operation);
    CPropertyContainer* GetProperties() { return &m_properties; }
    const CPropertyContainer* GetProperties() const { return &m_properties; }
    COperationContainer* GetOperationContainer() { return &m_operations; }
    const COperationContainer* GetOperationContainer() const { return &m_operations; }
    CAttributeContainer* GetAttributeContainer() { return &m_attributes; }
    const CAttributeContainer* GetAttributeContainer() const { return &m_attributes; }

    // Members listed under the display options (hidden ones not counted).
    int GetVisibleAttributeCount() const;
    int GetVisibleOperationCount() const;
    // The stereotype is "abstract" or an operation is abstract.
    bool IsAbstract() const;

    // Base classes with their access words, replaced and read together.
    void SetBaseClasses(const std::vector<std::string>& names, const std::vector<std::string>& access);
    void GetBaseClasses(std::vector<std::string>& names, std::vector<std::string>& access) const;
    bool HasBaseClass(const std::string& name) const;
    void SetFilename(const std::string& name) { m_filename = name; }
    const std::string& GetFilename() const { return m_filename; }
    void SetIncludeList(const std::vector<std::string>& list) { m_includeList = list; }
    const std::vector<std::string>& GetIncludeList() const { return m_includeList; }

    static std::unique_ptr<CUMLEntityClass> CreateFromString(const std::string& line);

protected:
    // The type of a derived shape (the class template).
    CUMLEntityClass(const char* type, unsigned dialogTemplate, int defaultNameString);

    // The line; a parameter type (the class template's) is written after the
    // display options.
    std::string ClassLine(const std::string* parameterType) const;
    // Reads a line of the shape's type; the parameter type, when asked for,
    // is read after the display options.
    bool ReadClassLine(const std::string& text, std::string* parameterType);
    // Reads a header of that kind; false with the failure shown.
    static bool ReadHeader(const std::string& path, HeaderImportKind kind, ImportedClass& imported);
    // Name, members and properties from an imported class.
    void TakeImported(const ImportedClass& imported);

private:
    bool IsListed(int access) const;

    std::vector<std::string> m_baseClasses;
    std::vector<std::string> m_baseClassAccess;
    std::string m_filename;
    std::vector<std::string> m_includeList;
    CPropertyContainer m_properties;
    COperationContainer m_operations;
    CAttributeContainer m_attributes;
};
