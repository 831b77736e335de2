#pragma once
// The modeless, tabbed property dialog a canvas object can own. At most one is
// shown in the whole program, whatever page its object is on: a dialog that
// shows while another is shown takes its place, once that one's unapplied
// edits were asked about. Every property dialog opens where the last one was
// and, while the user moves from object to object, on the tab page that was
// current. Pages report edits (pageModified), which enable Apply; before the
// canvas moves the dialog to another object it asks whether unapplied edits
// are to be applied. The dialog is created on its object's first show and
// afterwards only shown and hidden while the object lives.
//
// Subclasses build their pages (CreatePages), fill them from the object
// (LoadValues) and write them back (WriteValues). What the user did not
// edit is not written back: an apply with no page edited writes nothing, so
// a dialog opened and closed with OK leaves its object as it was.

#include "canvas/property_dialog_hook.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <string>

class CDiagramEntityContainer;
class CDiagramPropertyPage;
class QBoxLayout;
class QTabWidget;
class QToolButton;

// The OK, Cancel and Apply buttons of a property dialog: tool buttons with the
// tick, cross and apply pictures, right-aligned in a row added to the layout.
// OK and Cancel carry the given tooltip texts (language text ids, shown with a
// full stop); Apply starts disabled. Enter in the dialog presses OK (or the
// focused button) wherever the focused control does not need it itself.
struct PropertyDialogButtons {
    QToolButton* ok = nullptr;
    QToolButton* cancel = nullptr;
    QToolButton* apply = nullptr;
};
PropertyDialogButtons add_property_dialog_buttons(QWidget* parent, QBoxLayout* layout, int okTipId,
                                                  int cancelTipId);

class CDiagramPropertyDlg : public QDialog, public qv::PropertyDialogHook {
    Q_OBJECT

public:
    // The template id is kept for the object's Create call only; every
    // property dialog has the same frame.
    explicit CDiagramPropertyDlg(QWidget* parent = nullptr);
    CDiagramPropertyDlg(unsigned templateId, QWidget* parent);
    ~CDiagramPropertyDlg() override;

    // ---- what the object asks of its dialog
    void SetEntity(CDiagramEntity* entity) override { m_entity = entity; }
    CDiagramEntity* GetEntity() const override { return m_entity; }
    bool HasWindow() const override { return m_created; }
    // Builds the frame (tab pages, OK, Cancel, Apply) over the parent canvas,
    // then the pages (CreatePages); captioned with the object's kind. False
    // when the pages cannot be made.
    bool Create(unsigned templateId, QWidget* parent) override;
    void DestroyWindow() override;
    // A show that the shown dialog of another object refused to give way to
    // (see setVisible) leaves this one hidden: false.
    bool ShowWindow(bool show) override;
    // Fills the pages from the object (LoadValues); nothing on them counts
    // as edited then.
    void SetValues() final;
    void SetFocus() override;
    // Brings up the page of that key; the base has no pages to choose.
    void SelectPage(const std::string& pageKey) override;

    // Writes the pages into the object (WriteValues) as one undo step of the
    // object's document, none when nothing changed; true when it took them.
    // With no page edited since they were filled or last written, nothing
    // is written (true). Every apply comes here: OK, Apply, and a Yes to the
    // question asked before the edits would be lost or when the selection
    // moves on.
    bool ApplyValues();
    // Whether a page holds an edit of the user not yet written.
    bool HasPageEdits() const;
    // Whether the user changed that value control of a page since the pages
    // were filled or last written: a value whose control was left alone is
    // written back as the object holds it.
    bool IsControlEdited(const QWidget* control) const;

    // ---- what subclasses supply
    virtual bool CreatePages() = 0;
    virtual void LoadValues() = 0;
    virtual QWidget* GetRedrawWnd() const { return m_redrawWnd; }
    virtual void SetRedrawWnd(QWidget* window) { m_redrawWnd = window; }
    // Repaints the canvas the dialog was opened from.
    virtual void Redraw();

    // While one lives, a property dialog that is shown or asked to take the
    // focus stays behind the active window: a list window whose selection
    // moves the dialog along keeps the keys.
    class ActivationHold {
    public:
        ActivationHold();
        ~ActivationHold();
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;
    };

    // ---- the one shown dialog of the program
    static CDiagramPropertyDlg* GetShownDialog();
    // True when a dialog is shown and still has its window; a dialog whose
    // window is gone is forgotten.
    static bool IsShownDialogValid();
    // Selects the remembered tab page again in the shown dialog.
    static void RefreshShownDialog();
    // The tab page remembered across dialogs ("" when none) and the place
    // every dialog opens at (empty until a dialog was hidden).
    static std::string GetRememberedPage();
    static QRect GetSavedRect();

    // Offers to apply unapplied edits (Yes / No). False when the user chose
    // Yes and the pages refused: the edits stay and the dialog stays as it is.
    bool AskApply();

    // What became of unapplied edits that were about to be lost.
    enum class EditFate {
        NothingToAsk, // none, or declined already
        Applied,      // Yes: written into the object
        Declined,     // No: left in the dialog, to go with it
        Kept,         // Cancel, or Yes and a page refused: the dialog shows it
    };
    // The one question before unapplied edits would be lost with the dialog
    // (its object leaving the page, its page closing, the program ending):
    // apply them? Yes, No, Cancel. Yes validates the pages, then applies them.
    EditFate AskBeforeLosingEdits();
    // Before the program ends: AskBeforeLosingEdits. False for Cancel, and
    // when the pages refused Yes; No leaves the edits as they are, to go with
    // the dialog when the program ends (an end that does not come keeps them).
    bool AskApplyBeforeEnd();
    // After No: the edits go with the command that asked, and nothing asks
    // about them again until a page reports an edit or the dialog is shown
    // again.
    void DeclineEdits() { m_declined = true; }
    // Unapplied edits that nobody has declined yet.
    bool HasUnaskedEdits() const { return m_edited && !m_declined; }
    // Data exchange on every page in tab order; the first page that fails is
    // brought up and the result is false. Otherwise Apply is disabled and the
    // edits count as taken.
    bool ValidatePages(bool save);
    // The Apply button: validates the pages, then ApplyValues.
    bool OnApply();
    // A page's report: Apply enabled and the edited state as given.
    void OnPageModified(bool modified);
    // OK and Cancel: the dialog is hidden, the remembered page forgotten.
    virtual void OnOK();
    virtual void OnCancel();

    bool IsEdited() const { return m_edited; }
    bool IsUnvalidated() const { return m_unvalidated; }
    QTabWidget* GetTabControl() const { return m_tabs; }
    QToolButton* GetOkButton() const { return m_ok; }
    QToolButton* GetCancelButton() const { return m_cancel; }
    QToolButton* GetApplyButton() const { return m_apply; }

    // Adds a tab page and listens to its edit reports, which every value
    // control of the page makes (ReportEditsOfControls).
    int AddPage(CDiagramPropertyPage* page, const QString& caption);
    CDiagramPropertyPage* GetPage(int index) const;

    // A show first takes the place of the program's shown dialog, when that
    // is another one: its unapplied edits are asked about as before its
    // object leaves (Yes, No, Cancel), then it hides. Cancel, and a Yes that
    // its pages refused, keep it shown with its edits, and this one stays
    // hidden.
    void setVisible(bool visible) override;

public slots:
    void accept() override;
    void reject() override;

protected:
    // Hides the dialog for OK (true) or Cancel (false).
    void Hide(bool ok);
    // What ApplyValues writes into the object; true when it took the pages.
    virtual bool WriteValues();
    // The document of the object the dialog edits (null when none): an
    // edit the dialog writes beyond ApplyValues (what OK writes besides,
    // a command that changes the object at once) is one undo step of it
    // through a qv::EditStep.
    CDiagramEntityContainer* EditedDocument() const;

private:
    void BuildFrame();
    // Nothing on any page counts as edited.
    void ForgetPageEdits();
    // The first control of the shown page that Tab reaches; the dialog itself
    // when the page has none.
    QWidget* first_page_control();
    // Whether the next show asks not to be activated, for a window made
    // before as well as for one the show makes.
    void set_show_without_activating(bool on);
    // The place of the shown dialog, if another one's, taken as setVisible
    // says; false when that one stays.
    bool TakeShownPlace();
    void OnShown();
    void OnHiding();
    // Keeps the dialog's place for the next dialog to open at.
    void SavePlace() const;
    void OnCurrentPageChanged(int index);
    // OnApply once the pages were validated.
    bool ApplyValidated();
    std::string PageKey(int index) const;
    void SelectRememberedPage();

    QToolButton* m_ok = nullptr;
    QToolButton* m_cancel = nullptr;
    QToolButton* m_apply = nullptr;
    QTabWidget* m_tabs = nullptr;
    bool m_edited = false;
    bool m_declined = false;
    CDiagramEntity* m_entity = nullptr;
    QPointer<QWidget> m_redrawWnd;
    bool m_unvalidated = false;
    bool m_created = false;
    bool m_selectingRemembered = false;
};
