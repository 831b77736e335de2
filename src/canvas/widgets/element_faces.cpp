/*
 * Keeps a table of faces by type name, filled through set_element_face, and builds each canvas
 * object's accessible name from it. A name starts with the object's own words: its user name,
 * visible text or shown content, followed by what it joins. The kind's name is added unless the
 * role already says it. element_name_census counts these names once over the shown objects, and
 * element_accessible_name appends the rounded left and top where a name repeats or where there are
 * no words.
 */
#include "canvas/widgets/element_faces.h"

#include "canvas/diagram_entity.h"
#include "canvas/entity_hit_code.h"
#include "canvas/geometry.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/diagram_editor.h"
#include "foundation/lang_strings.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_set>

namespace qv {

namespace {

std::map<std::string, ElementFace, std::less<>>& element_face_table()
{
    // A function-local static is built on first use, so registrations from other translation units
    // find it ready. The transparent std::less<> lets find compare keys without building a
    // temporary std::string.
    static std::map<std::string, ElementFace, std::less<>> table;
    return table;
}

} // namespace

void set_element_face(const std::string& type, const ElementFace& face)
{
    // operator[] inserts or overwrites, so a second registration of the same type replaces the
    // first.
    element_face_table()[type] = face;
}

ElementFace element_face(const CDiagramEntity& obj)
{
    const auto found = element_face_table().find(obj.GetType());
    // An unregistered type gets a default face: Graphic role, no kind name, not hidden, no joins.
    return found != element_face_table().end() ? found->second : ElementFace{};
}

bool has_element_face(const std::string& type)
{
    return element_face_table().find(type) != element_face_table().end();
}

QString element_kind_name(const CDiagramEntity& obj)
{
    // A type caption on the object wins over the kind's registered name.
    if (!obj.GetTypeCaption().empty())
        return QString::fromStdString(obj.GetTypeCaption());
    if (const ElementFace face = element_face(obj); face.kindName != nullptr)
        return face.kindName();
    return canvas_text("element_kind");
}

namespace {

QString formatted(const char* key, std::initializer_list<std::string_view> values)
{
    return QString::fromStdString(format_text(canvas_text(key).toStdString(), values));
}

// The words the object shows of its own, without what it joins.
QString shown_words(const CDiagramEntity& obj)
{
    // Takes the first text that is non-empty after simplified(), so a user name of only spaces
    // falls through to the visible text.
    for (const std::string& text : {obj.GetUserName(), obj.GetVisibleText(), obj.GetShownContent()}) {
        QString words = QString::fromStdString(text).simplified();
        if (!words.isEmpty())
            return words;
    }
    return {};
}

// What the name says before the place: the own words with the kind where
// the role does not say it; "" for an object of no words whose role says
// its kind.
QString said_words(const CDiagramEntity& obj, const QString& own)
{
    // Returns own even when it is empty, which gives "" for a wordless object whose role says its
    // kind.
    if (element_face(obj).roleSaysKind)
        return own;
    const QString kind = element_kind_name(obj);
    return own.isEmpty() ? kind : formatted("element_name", {own.toStdString(), kind.toStdString()});
}

} // namespace

QString element_own_words(const CDiagramEntity& obj)
{
    QString words = shown_words(obj);
    const ElementFace face = element_face(obj);
    if (face.joins == nullptr)
        return words;
    const QString joins = face.joins(obj);
    // If either part is empty, the other stands alone; if both are empty, the result is "".
    if (words.isEmpty() || joins.isEmpty())
        return words.isEmpty() ? joins : words;
    return formatted("element_words", {words.toStdString(), joins.toStdString()});
}

ElementNameCensus element_name_census(const std::vector<CDiagramEntity*>& shown)
{
    ElementNameCensus census;
    census.reserve(shown.size());
    for (const CDiagramEntity* obj : shown)
        if (QString own = element_own_words(*obj); !own.isEmpty())
            ++census[said_words(*obj, own)];
    return census;
}

QString element_accessible_name(const CDiagramEntity& obj, const ElementNameCensus& census)
{
    const QString own = element_own_words(obj);
    const QString said = said_words(obj, own);
    // No own words counts as shared, so such an object is always named by its place.
    bool shared = own.isEmpty();
    if (!shared) {
        const auto found = census.find(said);
        // Two labels whose said words match count 2, so each gets its place, e.g. left 240.4 and
        // top 420 give "240" and "420".
        shared = found != census.end() && found->second > 1;
    }
    if (!shared)
        return said;
    const std::string left = std::to_string(to_int_rounded(obj.GetLeft()));
    const std::string top = std::to_string(to_int_rounded(obj.GetTop()));
    if (said.isEmpty())
        return formatted("element_at", {left, top});
    return formatted("element_place", {said.toStdString(), left, top});
}

QString element_accessible_name(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    // Counts every shown object on each call; when naming all objects, build one census and use
    // the other overload.
    return element_accessible_name(obj, element_name_census(shown_objects(canvas)));
}

std::vector<CDiagramEntity*> shown_objects(const CDiagramEditor& canvas)
{
    const int count = canvas.GetObjectCount();
    std::vector<CDiagramEntity*> shown;
    shown.reserve(static_cast<std::size_t>(count));
    // One pass: an object the document hands out twice is shown once.
    std::unordered_set<const CDiagramEntity*> seen;
    seen.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CDiagramEntity* obj = canvas.GetObject(i);
        if (obj != nullptr && !element_face(*obj).hidden && seen.insert(obj).second)
            shown.push_back(obj);
    }
    return shown;
}

QRect object_client_rect(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    qv::Rect rect = obj.GetRect();
    canvas.VirtualToScreen(rect);
    // The minimum of 1 keeps a straight link line, which has zero width or height, non-empty.
    return {rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height())};
}

QRect object_drawn_client_rect(const CDiagramEditor& canvas, const CDiagramEntity& obj)
{
    qv::Rect rect = obj.GetRect();
    canvas.VirtualToScreen(rect);
    // rect stays in screen coordinates here because the marker squares are placed relative to it.
    QRect drawn = object_client_rect(canvas, obj);
    // Each marker the object may draw, where its own kind puts it.
    for (int marker = HitTopLeft; marker <= HitRightMiddle; ++marker) {
        const qv::Rect square = obj.GetSelectionMarkerRect(marker, rect).Normalized();
        // A marker the kind does not draw yields an empty square and is skipped; |= grows the
        // bounding rectangle.
        if (!square.IsEmpty())
            drawn |= QRect(square.left, square.top, square.Width(), square.Height());
    }
    return drawn;
}

} // namespace qv
