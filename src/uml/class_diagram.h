#pragma once
// The page's class-diagram operations: which classes a class derives from
// (and with what access), which classes its header and its implementation
// depend on, and the three passes that prepare the classes for code text
// (base-class property, inherited abstract operations, virtual marking).
// They look at the class shapes (class templates included), the interface
// shapes and the link lines between them, in every package: each operation
// walks the page with the current package set to "all" and puts the current
// package back afterwards.
//
// Link styles as read here: bit 1 an inheritance link; bit 8 a link that
// makes the other class a header dependency; bits 2 and 0x10 (dashed)
// together decide implementation dependencies. Link titles "« private »" and
// "« protected »" give the inheritance its access.
//
// In a dependency list a leading "#" marks a class for which a forward
// declaration is enough.

#include <string>
#include <vector>

class CUMLEntity;
class CUMLEntityClass;
class CUMLEntityContainer;
class CUMLLineSegment;

class CClassDiagram {
public:
    explicit CClassDiagram(CUMLEntityContainer& page) : m_page(page) {}

    // The base-class names of a class and their access words ("public",
    // "private", "protected"), parallel. A non-empty "baseClass" property
    // gives the names (split at every blank, empty fields included) and no
    // link is looked at; otherwise inheritance links: a chain from the class
    // to a class or interface shape, or a chain of more than one segment
    // from a class shape to the class.
    void CollectBaseClasses(CUMLEntityClass* cls, std::vector<std::string>& names,
                            std::vector<std::string>& access);
    // A segment of the segment's chain is titled "« private »" / "« protected »".
    bool IsPrivateLink(CUMLLineSegment* segment) const;
    bool IsProtectedLink(CUMLLineSegment* segment) const;
    static bool ContainsName(const std::string& name, const std::vector<std::string>& names);
    // Appends the title of every class shape of the page, in z-order.
    void GetClassNames(std::vector<std::string>& out);
    // The classes the class's header needs: included ones first, then the
    // forward-declared ones ("#" + name). With generator options set, an
    // included name loses its first character ("CMotor" gives "Motor").
    void GetHeaderDependencies(CUMLEntityClass* cls, std::vector<std::string>& out);
    // The classes the implementation includes beyond the header's.
    void GetCppDependencies(CUMLEntityClass* cls, std::vector<std::string>& out);

    // The passes before code text, in this order. Each gives true when it
    // changed a class.
    // Every class with base classes stores them as its "baseClass" property.
    bool SetBaseClassProperties();
    // Every class takes a copy (not abstract) of each abstract operation of
    // its base classes that it does not have with the same signature.
    bool AddInheritedAbstractOperations();
    // Destructors of classes with bases, and the operations a class shares
    // (same signature) with a base class on both sides, get "virtual"; a
    // static operation never does.
    bool MarkVirtualOperations();

private:
    // Every class shape of the page (all packages), in z-order.
    std::vector<CUMLEntityClass*> Classes() const;
    std::vector<CUMLLineSegment*> Segments() const;
    // The titles of the class shapes, in z-order.
    std::vector<std::string> ClassTitles() const;
    // Adds the title of a class shape other than cls (unique, "#" ignored).
    static void AddLinkedClass(CUMLEntity* other, const CUMLEntityClass* cls, std::vector<std::string>& found);
    // The class shape with that title, or null.
    CUMLEntityClass* FindClass(const std::string& title) const;
    CUMLEntity* LinkedEntity(const CUMLLineSegment* segment, int end) const;
    bool ChainHasTitle(CUMLLineSegment* segment, const std::string& title) const;
    void BaseClassesOf(CUMLEntityClass* cls, std::vector<std::string>& names, std::vector<std::string>& access);
    std::vector<std::string> BaseNames(CUMLEntityClass* cls);

    CUMLEntityContainer& m_page;
};
