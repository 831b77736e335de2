/*
 * Answers the class-diagram questions by scanning the page entity by entity. Classes and Segments
 * pick the class shapes and line segments out by dynamic_cast, and every other query works on
 * those lists. Base classes come from the "baseClass" property or, failing that, from inheritance
 * chains. The header list then adds header-dependency links, out-parameter types and attribute
 * types, and the implementation list drops whatever the header list already holds. Public entry
 * points hold an AllPackages guard while they run; the private helpers assume the caller already
 * holds one, so BaseClassesOf and BaseNames must be called under such a guard.
 */
#include "uml/class_diagram.h"

#include "foundation/field_splitter.h"
#include "foundation/record_text.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "uml/member_access.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_interface.h"

#include <algorithm>
#include <string_view>

namespace {

// Link style bits the operations read.
constexpr int kStyleInheritance = 1;
// The bits are tested with &, so one link style can carry several of them; the dashed
// implementation test combines 2 and 0x10.
constexpr int kStyleImplementation = 2;
constexpr int kStyleHeaderDependency = 8;
constexpr int kStyleDashed = 0x10;

constexpr const char* kPrivateTitle = "« private »";
constexpr const char* kProtectedTitle = "« protected »";

// The page shows every package while it lives, and the package it showed
// before afterwards.
class AllPackages {
public:
    // The previous package is read from the page before SetCurrentPackage changes it; reading it
    // afterwards would store the all-packages value.
    explicit AllPackages(CUMLEntityContainer& page)
        : m_page(page), m_previous(page.GetCurrentPackage())
    {
        m_page.SetCurrentPackage(CUMLEntityContainer::kAllPackages);
    }
    // Restores on every exit from the guarded scope, early returns included. A nested guard reads
    // "all" as its previous value and so leaves the outer setting in place.
    ~AllPackages() { m_page.SetCurrentPackage(m_previous); }
    // Copying is refused so that one switch is never restored twice.
    AllPackages(const AllPackages&) = delete;
    AllPackages& operator=(const AllPackages&) = delete;

private:
    CUMLEntityContainer& m_page;
    std::string m_previous;
};

// A type as a class name: the characters given removed, cut before "<".
std::string class_of_type(std::string type, std::string_view removed, bool* anyRemoved = nullptr)
{
    // Example: "CList<CItem*>" with removed "*" drops the star, sets *anyRemoved to true, and is
    // then cut to "CList"; "CMotor&" with "*&" gives "CMotor".
    const std::size_t before = type.size();
    std::erase_if(type, [removed](char c) { return removed.find(c) != std::string_view::npos; });
    if (anyRemoved != nullptr)
        *anyRemoved = type.size() != before;
    const std::size_t angle = type.find('<');
    if (angle != std::string::npos)
        type.erase(angle);
    return type;
}

// Included names first, then the forward-declared ones; with generator
// options, included names lose their first character.
void order_dependencies(const std::vector<std::string>& found, bool shorten, std::vector<std::string>& out)
{
    // Example with shorten: found {"CMotor", "#CWheel", "CGear"} gives {"Motor", "Gear",
    // "#CWheel"}. Forward-declared names keep their "#" and full text, and an empty name counts as
    // included and stays empty.
    out.clear();
    for (const std::string& name : found) {
        if (name.empty() || name.front() != '#')
            out.push_back(shorten && !name.empty() ? name.substr(1) : name);
    }
    for (const std::string& name : found) {
        if (!name.empty() && name.front() == '#')
            out.push_back(name);
    }
}

bool is_static(const COperation& operation)
{
    return (operation.flags & MemberStatic) != 0;
}

// Reports a change only when the operation had no virtual property, or had one with a non-empty
// value.
bool add_virtual(COperation& operation)
{
    CProperty* present = operation.properties.FindProperty(kPropertyVirtual);
    const bool changed = present == nullptr || !present->value.empty();
    operation.properties.Add(kPropertyVirtual, "");
    return changed;
}

} // namespace

std::vector<CUMLEntityClass*> CClassDiagram::Classes() const
{
    std::vector<CUMLEntityClass*> classes;
    // GetAt is asked for rising indices until it returns null; the first null ends the scan.
    for (int i = 0; CDiagramEntity* obj = m_page.GetAt(i); ++i) {
        if (auto* cls = dynamic_cast<CUMLEntityClass*>(obj))
            classes.push_back(cls);
    }
    return classes;
}

std::vector<CUMLLineSegment*> CClassDiagram::Segments() const
{
    std::vector<CUMLLineSegment*> segments;
    for (int i = 0; CDiagramEntity* obj = m_page.GetAt(i); ++i) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(obj))
            segments.push_back(segment);
    }
    return segments;
}

CUMLEntityClass* CClassDiagram::FindClass(const std::string& title) const
{
    // With several class shapes of one title, the first in z-order wins.
    for (CUMLEntityClass* cls : Classes()) {
        if (cls->GetTitle() == title)
            return cls;
    }
    return nullptr;
}

CUMLEntity* CClassDiagram::LinkedEntity(const CUMLLineSegment* segment, int end) const
{
    const std::string name = segment->GetLink(end);
    if (name.empty())
        return nullptr;
    return m_page.FindEntityByName(name);
}

bool CClassDiagram::ContainsName(const std::string& name, const std::vector<std::string>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> CClassDiagram::ClassTitles() const
{
    std::vector<std::string> titles;
    for (CUMLEntityClass* cls : Classes())
        titles.push_back(cls->GetTitle());
    return titles;
}

void CClassDiagram::AddLinkedClass(CUMLEntity* other, const CUMLEntityClass* cls, std::vector<std::string>& found)
{
    // Null, a non-class shape such as an interface, or the class itself adds nothing.
    auto* otherClass = dynamic_cast<CUMLEntityClass*>(other);
    if (otherClass != nullptr && otherClass != cls)
        add_unique_ignore_hash(otherClass->GetTitle(), found);
}

void CClassDiagram::GetClassNames(std::vector<std::string>& out)
{
    // Appends without clearing out, so earlier entries stay.
    AllPackages all(m_page);
    const std::vector<std::string> titles = ClassTitles();
    out.insert(out.end(), titles.begin(), titles.end());
}

bool CClassDiagram::ChainHasTitle(CUMLLineSegment* segment, const std::string& title) const
{
    // A chain read from a damaged file may run in a circle: each segment is
    // visited once.
    std::vector<CUMLLineSegment*> seen;
    for (CUMLLineSegment* s = m_page.GetFirstSegment(segment); s != nullptr; s = m_page.GetNextSegment(s)) {
        if (std::find(seen.begin(), seen.end(), s) != seen.end())
            break;
        seen.push_back(s);
        // The base-class GetTitle is called by qualified name, which skips any override the
        // segment class declares.
        if (s->CDiagramEntity::GetTitle() == title)
            return true;
    }
    return false;
}

bool CClassDiagram::IsPrivateLink(CUMLLineSegment* segment) const
{
    return segment != nullptr && ChainHasTitle(segment, kPrivateTitle);
}

bool CClassDiagram::IsProtectedLink(CUMLLineSegment* segment) const
{
    return segment != nullptr && ChainHasTitle(segment, kProtectedTitle);
}

void CClassDiagram::CollectBaseClasses(CUMLEntityClass* cls, std::vector<std::string>& names,
                                       std::vector<std::string>& access)
{
    AllPackages all(m_page);
    BaseClassesOf(cls, names, access);
}

void CClassDiagram::BaseClassesOf(CUMLEntityClass* cls, std::vector<std::string>& names,
                                  std::vector<std::string>& access)
{
    std::vector<std::string> found;
    std::vector<std::string> words;
    // A null class empties both outputs rather than leaving them as they were.
    if (cls == nullptr) {
        names.clear();
        access.clear();
        return;
    }
    const std::string property = cls->GetProperties()->GetPropertyValue(kPropertyBaseClass);
    if (!property.empty()) {
        // Example: "CBase  CMix" (two blanks) yields "CBase", an empty name and "CMix".
        const CFieldSplitter fields(property, " ");
        for (int i = 0; i < fields.GetSize(); ++i) {
            std::string name;
            fields.GetField(i, name);
            found.push_back(name);
        }
    } else {
        const std::string name = cls->GetName();
        for (CUMLLineSegment* segment : Segments()) {
            // A chain leaving this class counts when its last segment carries the inheritance bit
            // and its end is a class or interface shape.
            if (segment->GetLink(LinkStart) == name) {
                CUMLLineSegment* last = m_page.GetLastSegment(segment);
                if (last != nullptr && (last->GetStyle() & kStyleInheritance) != 0) {
                    CUMLEntity* end = m_page.GetEndEntity(segment);
                    if (dynamic_cast<CUMLEntityClass*>(end) != nullptr ||
                        dynamic_cast<CUMLEntityInterface*>(end) != nullptr)
                        found.push_back(end->GetTitle());
                }
            }
            // A chain arriving at this class counts only when it has more than one segment, its
            // first segment carries the inheritance bit and its start is a class shape. A lone
            // segment ending here is not read as inheritance.
            const bool inChain =
                m_page.GetNextSegment(segment) != nullptr || m_page.GetPreviousSegment(segment) != nullptr;
            if (inChain && segment->GetLink(LinkEnd) == name) {
                CUMLLineSegment* first = m_page.GetFirstSegment(segment);
                if (first != nullptr && (first->GetStyle() & kStyleInheritance) != 0) {
                    CUMLEntity* start = m_page.GetStartEntity(segment);
                    if (dynamic_cast<CUMLEntityClass*>(start) != nullptr)
                        found.push_back(start->GetTitle());
                }
            }
        }
    }
    for (const std::string& base : found) {
        // Access defaults to public when no shape has the title or no link joins the two.
        // Protected is tested after private, so a chain carrying both titles yields "protected".
        std::string word = access_word(AccessPublic);
        CUMLEntity* element = m_page.FindEntityByTitle(base);
        CUMLLineSegment* link = element != nullptr ? m_page.FindLink(cls, element) : nullptr;
        if (link != nullptr) {
            if (IsPrivateLink(link))
                word = access_word(AccessPrivate);
            if (IsProtectedLink(link))
                word = access_word(AccessProtected);
        }
        words.push_back(word);
    }
    // Both outputs are replaced, not appended to, and stay the same length.
    names = std::move(found);
    access = std::move(words);
}

void CClassDiagram::GetHeaderDependencies(CUMLEntityClass* cls, std::vector<std::string>& out)
{
    out.clear();
    if (cls == nullptr)
        return;
    AllPackages all(m_page);
    const std::vector<std::string> classNames = ClassTitles();
    const std::string title = cls->GetTitle();
    const std::string name = cls->GetName();
    std::vector<std::string> found;

    std::vector<std::string> bases;
    std::vector<std::string> access;
    BaseClassesOf(cls, bases, access);
    // Only bases that are class titles are kept; a base named only by an interface shape, or by no
    // shape, is dropped.
    for (const std::string& base : bases) {
        if (ContainsName(base, classNames))
            found.push_back(base);
    }

    for (CUMLLineSegment* segment : Segments()) {
        if ((segment->GetStyle() & kStyleHeaderDependency) == 0)
            continue;
        CUMLEntity* other = nullptr;
        // A single segment counts only when it ends at this class, and it yields the entity at its
        // start. A chain counts in either direction and yields the entity at the far end.
        if (segment->IsSingleSegment()) {
            if (segment->GetLink(LinkEnd) == name)
                other = LinkedEntity(segment, LinkStart);
        } else if (segment->GetLink(LinkEnd) == name) {
            other = m_page.GetStartEntity(segment);
        } else if (segment->GetLink(LinkStart) == name) {
            other = m_page.GetEndEntity(segment);
        }
        AddLinkedClass(other, cls, found);
    }

    for (const auto& operation : *cls->GetOperationContainer()) {
        for (const auto& parameter : operation->parameters) {
            // A parameter type, stripped of "*" and "&", is forward-declared when it names another
            // class, is an out parameter without the reference flag, and is not one of the class's
            // bases.
            const std::string type = class_of_type(parameter->type, "*&");
            if (type != title && ContainsName(type, classNames) && parameter->out != 0 &&
                parameter->reference == 0 && !cls->HasBaseClass(type))
                add_unique_ignore_hash("#" + type, found);
        }
    }
    for (const auto& attribute : *cls->GetAttributeContainer()) {
        bool pointer = false;
        // Pointer attributes need only a forward declaration ("#CWheel" for "CWheel*"); a by-value
        // attribute "CWheel" is included.
        const std::string type = class_of_type(attribute->type, "*", &pointer);
        if (type != title && ContainsName(type, classNames))
            add_unique_ignore_hash(pointer ? "#" + type : type, found);
    }
    order_dependencies(found, m_page.GetGeneratorOptions() != 0, out);
}

void CClassDiagram::GetCppDependencies(CUMLEntityClass* cls, std::vector<std::string>& out)
{
    out.clear();
    if (cls == nullptr)
        return;
    std::vector<std::string> header;
    // The header list is built first, under its own guard, which ends before this one starts.
    GetHeaderDependencies(cls, header);
    AllPackages all(m_page);
    const std::vector<std::string> classNames = ClassTitles();
    const std::string title = cls->GetTitle();
    const std::string name = cls->GetName();
    std::vector<std::string> found;

    for (CUMLLineSegment* segment : Segments()) {
        const int style = segment->GetStyle();
        CUMLEntity* other = nullptr;
        // A single segment counts when it ends at this class and has both the implementation and
        // dashed bits. A chain counts in either direction when it is dashed but lacks the
        // implementation bit.
        if (segment->IsSingleSegment()) {
            if (segment->GetLink(LinkEnd) == name && (style & kStyleImplementation) != 0 &&
                (style & kStyleDashed) != 0)
                other = LinkedEntity(segment, LinkStart);
        } else if ((style & kStyleImplementation) == 0 && (style & kStyleDashed) != 0) {
            if (segment->GetLink(LinkStart) == name)
                other = m_page.GetEndEntity(segment);
            else if (segment->GetLink(LinkEnd) == name)
                other = m_page.GetStartEntity(segment);
        }
        AddLinkedClass(other, cls, found);
    }
    for (const auto& operation : *cls->GetOperationContainer()) {
        for (const auto& parameter : operation->parameters) {
            // Nothing is removed from parameter types here, so the whole type, cut before "<",
            // must equal a class title.
            const std::string type = class_of_type(parameter->type, "");
            if (type != title && ContainsName(type, classNames))
                add_unique_ignore_hash(type, found);
        }
    }
    for (const auto& attribute : *cls->GetAttributeContainer()) {
        // Only attributes ending in "*" are read, with that one star dropped: "CWheel*" gives
        // "CWheel".
        if (attribute->type.empty() || attribute->type.back() != '*')
            continue;
        const std::string type = class_of_type(attribute->type.substr(0, attribute->type.size() - 1), "");
        if (type != title && ContainsName(type, classNames))
            add_unique_ignore_hash(type, found);
    }
    // Walks backwards so that erasing an entry never shifts one not yet visited; entries the
    // header list already holds are dropped.
    for (std::size_t i = found.size(); i-- > 0;) {
        if (ContainsName(found[i], header))
            found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const bool shorten = m_page.GetGeneratorOptions() != 0;
    // Every entry is shortened here, not just the included ones as in order_dependencies.
    for (const std::string& entry : found)
        out.push_back(shorten && !entry.empty() ? entry.substr(1) : entry);
}

std::vector<std::string> CClassDiagram::BaseNames(CUMLEntityClass* cls)
{
    std::vector<std::string> names;
    std::vector<std::string> access;
    BaseClassesOf(cls, names, access);
    return names;
}

bool CClassDiagram::SetBaseClassProperties()
{
    AllPackages all(m_page);
    bool any = false;
    for (CUMLEntityClass* cls : Classes()) {
        // When the property is already set, BaseNames reads it back, so this rewrites the same
        // names.
        const std::vector<std::string> names = BaseNames(cls);
        if (names.empty())
            continue;
        std::string text;
        // Names are joined with trailing blanks and the ends are trimmed: {"CBase", "CMix"} gives
        // "CBase CMix".
        for (const std::string& name : names)
            text += name + " ";
        const std::size_t first = text.find_first_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
        cls->GetProperties()->SetPropertyValue(kPropertyBaseClass, text);
        // A class counts as changed even when the stored text was already the same.
        any = true;
    }
    return any;
}

bool CClassDiagram::AddInheritedAbstractOperations()
{
    AllPackages all(m_page);
    bool any = false;
    for (CUMLEntityClass* cls : Classes()) {
        const std::vector<std::string> names = BaseNames(cls);
        for (const std::string& base : names) {
            // Only direct bases are read, and FindClass sees class shapes only, so an interface
            // base contributes no operations.
            CUMLEntityClass* baseClass = FindClass(base);
            if (baseClass == nullptr || baseClass == cls)
                continue;
            for (const auto& operation : *baseClass->GetOperationContainer()) {
                if ((operation->flags & MemberAbstract) == 0)
                    continue;
                const auto& own = *cls->GetOperationContainer();
                const bool present = std::any_of(own.begin(), own.end(), [&operation](const auto& o) {
                    // The check also sees copies added from earlier bases, so two bases declaring
                    // the same abstract operation yield one copy.
                    return o->IsSameSignature(*operation);
                });
                if (present)
                    continue;
                std::unique_ptr<COperation> copy = operation->Clone();
                // All flags are cleared, not just the abstract one, so the copy is also not
                // static.
                copy->flags = 0;
                cls->AddOperation(std::move(copy));
                any = true;
            }
        }
    }
    return any;
}

bool CClassDiagram::MarkVirtualOperations()
{
    AllPackages all(m_page);
    bool any = false;
    for (CUMLEntityClass* cls : Classes()) {
        const std::vector<std::string> names = BaseNames(cls);
        const std::string destructor = "~" + cls->GetTitle();
        // A class without bases never enters this loop, so its destructor is left alone; with
        // several bases the destructor is visited once per base.
        for (const std::string& base : names) {
            CUMLEntityClass* baseClass = FindClass(base);
            for (const auto& operation : *cls->GetOperationContainer()) {
                // A static operation belongs to no object and is never virtual.
                if (is_static(*operation))
                    continue;
                if (operation->name == destructor) {
                    any = add_virtual(*operation) || any;
                    // A base name with no class shape, such as an interface, still marks the
                    // class's own destructor but no base destructor.
                    if (baseClass == nullptr)
                        continue;
                    const std::string baseDestructor = "~" + baseClass->GetTitle();
                    for (const auto& inherited : *baseClass->GetOperationContainer()) {
                        if (!is_static(*inherited) && inherited->name == baseDestructor)
                            any = add_virtual(*inherited) || any;
                    }
                    continue;
                }
                if (baseClass == nullptr || baseClass == cls)
                    continue;
                bool shared = false;
                for (const auto& inherited : *baseClass->GetOperationContainer()) {
                    // Every matching base operation is marked, and the class's own operation is
                    // marked once if any matched.
                    if (!is_static(*inherited) && inherited->IsSameSignature(*operation)) {
                        any = add_virtual(*inherited) || any;
                        shared = true;
                    }
                }
                if (shared)
                    any = add_virtual(*operation) || any;
            }
        }
    }
    return any;
}
