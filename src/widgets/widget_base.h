#pragma once
// What the fifteen page widgets share on top of the widget base: the
// constructor's fixed order of defaults, the minimum-size rule from the font,
// the setters that rerun that rule, the title taken from property string 0,
// refusing link lines, and (through WidgetKind) Clone and CreateFromString.
// Each widget class derives from WidgetKind<itself> and states in its
// constructor which property items it uses and which of these it follows.

#include "canvas/geometry.h"
#include "foundation/debug_assert.h"
#include "page/uml_entity.h"
#include "widgets/widget_dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv {

// A text of the widget family: a literal, or a language text by id.
struct WidgetText {
    const char* literal = nullptr;
    int langId = 0;

    std::string Resolve() const;
};

// Minimum size (x + s * xNum / xDen, y + s * yNum / yDen) from the font size s.
struct FontSizeRule {
    int x, xNum, xDen, y, yNum, yDen;
};

// The fixed settings of one widget kind, applied by its constructor.
struct WidgetDefaults {
    const char* type;        // page-file type name
    const char* elementKind; // keyword the exports write
    Size defaultSize;
    Size minimumSize; // the maximum is always unlimited
    std::uint32_t fillColor;
    WidgetText typeCaption;
    WidgetText title;
};

// How a widget kind behaves where the kinds differ.
struct WidgetTraits {
    std::optional<FontSizeRule> fontRule; // none: the minimum stays as set
    bool titleUpdatesMinimum = true;      // SetTitle reruns UpdateMinimumSize
    bool titleFromPropertyString = false; // GetTitle: property string 0 when the list has one
    bool linkable = true;                 // false: link lines find no side to attach to
};

// Whether a page-file line names this type: the trimmed text before the first
// "$" equals it exactly. Lets a class refuse a line of another type without
// constructing an object; the object's own reading still checks the line whole.
bool line_has_type(const std::string& line, const char* type);

class WidgetBase : public CUMLEntity {
public:
    // CUMLEntity::Copy, which ends by running UpdateMinimumSize on the copied
    // settings; the rectangle copied on the way does not run it early, with
    // this widget's own defaults.
    void Copy(const CDiagramEntity* src) override;
    // The canvas object's SetRect (within the current limits), then
    // UpdateMinimumSize; the new minimum binds from the next change.
    void SetRect(double left, double top, double right, double bottom) override;
    void SetRect(const Rect& rect) override;
    // The canvas object's SetTitle, then UpdateMinimumSize where the kind says so.
    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override;
    // The variable of binding 0 while it is on; "" otherwise.
    std::string GetShownVariable() const override;
    int GetLinkCode(Point point) const override;
    // The kind's font rule; nothing without one.
    void UpdateMinimumSize() override;
    // A plain picture until the kinds draw their own: background, border and
    // title in the widget's colours and font, then the problem marker.
    void Draw(QPainter* dc, const Rect& rect) override;

    // The rectangle shrunk on every side by half of the marker width times
    // the zoom (rounded), its top moved down by one unit more: the box a text
    // is measured in.
    Rect GetInsetRect() const;

protected:
    explicit WidgetBase(const WidgetTraits& traits);

    // The constructor's steps after enabling the items, in this order:
    // default size, limits, fill colour, type, type caption, title, element
    // kind; then the property dialog of the type (template 245). Call it from the most derived constructor, so that the title
    // setter reaches the kind's minimum-size rule.
    void ApplyDefaults(const WidgetDefaults& defaults);

    // Runs after a page-file line was read successfully; kinds that complete
    // what they read (older formats, derived settings) override it.
    virtual void AfterRead() {}

    // Property string 0 when the list has an entry, else CUMLEntity::GetTitle.
    std::string PropertyTextOrTitle() const;
    // Writes property string 0, growing the list to one entry.
    void SetPropertyText(const std::string& text);

private:
    WidgetTraits m_traits;
    bool m_copying = false;
    // The property dialog, made by the maker of the widget's type.
    WidgetDialogSlot m_dialog;
};

// The four integer settings the bit array, label, multi-text label and radio
// button keep beside their dialog: 12, 0, 0 and 0 at construction. Nothing
// reads them and the page file does not store them (a clone starts from the
// constructor's values); a change of the first reruns UpdateMinimumSize.
template <class Base>
class WithIntSettings : public Base {
public:
    static constexpr int kIntSettingCount = 4;

    // 0 for an index outside 0 to 3.
    int GetIntSetting(int index) const { return InRange(index) ? m_intSettings[index] : 0; }
    // An index outside 0 to 3 is a programming error (debug assertion) and
    // changes nothing.
    void SetIntSetting(int index, int value)
    {
        if (!QV_ASSERT(InRange(index)) || m_intSettings[index] == value)
            return;
        m_intSettings[index] = value;
        if (index == 0)
            this->UpdateMinimumSize();
    }

protected:
    using Base::Base;

private:
    static bool InRange(int index) { return index >= 0 && index < kIntSettingCount; }

    std::array<int, kIntSettingCount> m_intSettings{12, 0, 0, 0};
};

// The per-class part every widget kind repeats: Clone as a new object of the
// class plus Copy, and the static CreateFromString of the object factory.
// W names the kind (it provides kTypeName); Base is WidgetBase or a shared
// intermediate class.
template <class W, class Base = WidgetBase>
class WidgetKind : public Base {
public:
    std::unique_ptr<CDiagramEntity> Clone() const override
    {
        auto clone = std::make_unique<W>();
        clone->Copy(this);
        return clone;
    }

    // A new widget with the kind's defaults that read the whole line, or null
    // when the line is of another type or its record is refused.
    static std::unique_ptr<W> CreateFromString(const std::string& line)
    {
        if (!line_has_type(line, W::kTypeName))
            return nullptr;
        auto widget = std::make_unique<W>();
        if (!widget->FromString(line))
            return nullptr;
        static_cast<WidgetKind*>(widget.get())->AfterRead();
        return widget;
    }

protected:
    using Base::Base;
};

} // namespace qv
