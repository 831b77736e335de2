#pragma once
// What a canvas object needs of its property dialog. The dialogs themselves are
// view code (a modeless Qt dialog per object kind); each implements this
// interface, and the object holds only a pointer to it, never owning it.

#include <string>

class CDiagramEntity;
class QWidget;

namespace qv {

class PropertyDialogHook {
public:
    virtual ~PropertyDialogHook() = default;

    // The object the dialog edits (set by the object when it takes the dialog).
    virtual void SetEntity(CDiagramEntity* entity) = 0;
    virtual CDiagramEntity* GetEntity() const = 0;

    // Whether the dialog's window has been created.
    virtual bool HasWindow() const = 0;
    // Creates the window (template id, parent canvas); false when it cannot.
    virtual bool Create(unsigned templateId, QWidget* parent) = 0;
    // Destroys a half-made window and forgets it, after a failed Create.
    virtual void DestroyWindow() = 0;

    // Shows or hides the window. False when a show did not come: the one
    // shown dialog of the program, another object's, kept its place.
    virtual bool ShowWindow(bool show) = 0;
    // Fills the dialog's pages from the object.
    virtual void SetValues() = 0;
    virtual void SetFocus() = 0;
    // Brings up the page that edits the property item of this type name.
    virtual void SelectPage(const std::string& pageKey) = 0;
};

} // namespace qv
