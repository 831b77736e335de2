#pragma once
// The UML class template: a class shape with a template parameter type,
// shown in a small dotted box over the top-right corner of the class box.
//
// Line (ClassTemplateEntityLine): the class line with type "uml_template"
// and the parameter type (escaped) after the display options.

#include "uml/uml_entity_class.h"

#include <memory>
#include <string>

class CUMLEntityClassTemplate : public CUMLEntityClass {
public:
    static constexpr const char* kTypeName = "uml_template";
    static constexpr unsigned kDialogTemplate = 121;
    static constexpr int kDefaultNameString = 220;

    CUMLEntityClassTemplate();

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The class's copy, then the parameter type of a template source.
    void Copy(const CDiagramEntity* src) override;
    bool FromString(const std::string& text) override;
    std::string GetString() const override;
    // The class box, then the parameter box when there is a parameter type.
    void Draw(QPainter* dc, const qv::Rect& rect) override;

    // The class-template import: also the template parameter.
    bool ImportHeader(const std::string& path) override;

    void SetParameterType(const std::string& type) { m_parameterType = type; }
    const std::string& GetParameterType() const { return m_parameterType; }

    // The parameter box for the class box drawn into rect, given the width
    // of the parameter type in its font: at least half the box wide plus two
    // marker widths, reaching one marker width beyond the box's right edge,
    // its bottom half a marker width below the box's top edge.
    qv::Rect ParameterRect(const qv::Rect& rect, int typeWidth) const;

    static std::unique_ptr<CUMLEntityClassTemplate> CreateFromString(const std::string& line);

private:
    std::string m_parameterType;
};
