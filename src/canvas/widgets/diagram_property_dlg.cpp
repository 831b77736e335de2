#include "canvas/widgets/diagram_property_dlg.h"

#include "canvas/diagram_entity.h"
#include "canvas/edit_step.h"
#include "canvas/widgets/diagram_property_page.h"
#include "canvas/widgets/element_faces.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/screen_fit.h"
#include "foundation/widgets/tab_chain.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "foundation/widgets/xp_style_button.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMargins>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kTextCaption = 22123;
constexpr int kTextAskApply = 22124;
constexpr int kTextCancelTip = 22125;
constexpr int kTextOkTip = 22126;
constexpr int kTextApplyTip = 22102;

// Icons of the buttons (the resource table's tick, cross and apply pictures).
constexpr int kIconOk = 248;
constexpr int kIconCancel = 249;
constexpr int kIconApply = 251;

// Program-wide: the shown dialog, the place dialogs open at and the tab page
// that stays current while the user moves from object to object.
CDiagramPropertyDlg* g_shownDialog = nullptr;
// The last dialog's place at its close: its window's (its size with it) and
// its frame's top-left corner, where the next dialog's frame goes.
QRect g_savedRect;
QPoint g_savedFrameAt;
std::string g_rememberedPage;
// How many activation holds live: while any does, dialogs do not activate.
int g_activationHolds = 0;
// The property of a native window that Qt's X11 platform reads on each show:
// true asks the window manager not to activate the window.
constexpr const char* kShowWithoutActivatingProperty = "_q_showWithoutActivating";

QToolButton* tool_button(QWidget* parent, int iconId, int tipTextId)
{
    auto* button = new CXPStyleButtonST(parent);
    button->SetupToolButton(iconId, lang_text(tipTextId) + ".");
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

PropertyDialogButtons add_property_dialog_buttons(QWidget* parent, QBoxLayout* layout, int okTipId,
                                                  int cancelTipId)
{
    PropertyDialogButtons buttons;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    buttons.ok = tool_button(parent, kIconOk, okTipId);
    buttons.cancel = tool_button(parent, kIconCancel, cancelTipId);
    buttons.apply = tool_button(parent, kIconApply, kTextApplyTip);
    buttons.apply->setEnabled(false);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.apply);
    layout->addLayout(row);
    qv::take_enter_as_ok(parent, buttons.ok);
    return buttons;
}

CDiagramPropertyDlg::CDiagramPropertyDlg(QWidget* parent) : QDialog(parent)
{
    setModal(false);
}

CDiagramPropertyDlg::CDiagramPropertyDlg(unsigned /*templateId*/, QWidget* parent)
    : CDiagramPropertyDlg(parent)
{
}

CDiagramPropertyDlg::~CDiagramPropertyDlg()
{
    if (g_shownDialog == this)
        g_shownDialog = nullptr;
}

// ------------------------------------------------------------------ window

void CDiagramPropertyDlg::BuildFrame()
{
    auto* layout = new QVBoxLayout(this);
    // The tab control with its marks (check messages on a page).
    m_tabs = new CTabCtrlSSL(this);
    layout->addWidget(m_tabs, 1);
    const PropertyDialogButtons buttons = add_property_dialog_buttons(this, layout, kTextOkTip, kTextCancelTip);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_apply = buttons.apply;
    connect(m_ok, &QToolButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QToolButton::clicked, this, [this] { OnCancel(); });
    connect(m_apply, &QToolButton::clicked, this, [this] { OnApply(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnCurrentPageChanged(index); });
}

bool CDiagramPropertyDlg::Create(unsigned /*templateId*/, QWidget* parent)
{
    if (m_created)
        return true;
    // A window of its own over the canvas, not a part of it.
    setParent(parent, Qt::Dialog);
    BuildFrame();
    m_created = true;
    if (!CreatePages())
        return false;
    qv::order_tab_chain(this);
    // The kind as the user is told it everywhere: a widget's type caption,
    // else the kind of a class-diagram shape or a link line.
    const QString kind = m_entity != nullptr ? qv::element_kind_name(*m_entity) : QString();
    setWindowTitle(QString::fromStdString(lang_text(kTextCaption) + " ") + kind);
    SetRedrawWnd(parent);
    return true;
}

void CDiagramPropertyDlg::DestroyWindow()
{
    if (!m_created)
        return;
    hide();
    if (g_shownDialog == this)
        g_shownDialog = nullptr;
    delete layout();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    m_tabs = nullptr;
    m_ok = nullptr;
    m_cancel = nullptr;
    m_apply = nullptr;
    m_created = false;
}

CDiagramPropertyDlg::ActivationHold::ActivationHold()
{
    ++g_activationHolds;
}

CDiagramPropertyDlg::ActivationHold::~ActivationHold()
{
    --g_activationHolds;
}

bool CDiagramPropertyDlg::ShowWindow(bool show)
{
    if (!show) {
        QDialog::hide();
        return true;
    }
    // Qt hands the attribute to the window system only when it makes the
    // native window: a window made before keeps asking what it asked then. So
    // this show's wish goes to the window as well, and both are put back to a
    // normal show afterwards.
    const bool held = g_activationHolds > 0;
    set_show_without_activating(held);
    QDialog::show();
    set_show_without_activating(false);
    return isVisible();
}

void CDiagramPropertyDlg::set_show_without_activating(bool on)
{
    setAttribute(Qt::WA_ShowWithoutActivating, on);
    if (QWindow* window = windowHandle())
        window->setProperty(kShowWithoutActivatingProperty, on);
}

void CDiagramPropertyDlg::SetFocus()
{
    raise();
    if (g_activationHolds == 0)
        activateWindow();
    // Keys go to a control, as in any dialog: the one that had the focus
    // last, else the first one of the shown page.
    QWidget* target = focusWidget();
    if (target == nullptr || target == this || !target->isVisibleTo(this))
        target = first_page_control();
    target->setFocus(Qt::OtherFocusReason);
}

QWidget* CDiagramPropertyDlg::first_page_control()
{
    QWidget* page = m_tabs != nullptr && m_tabs->currentWidget() != nullptr ? m_tabs->currentWidget() : this;
    for (QWidget* w = page->nextInFocusChain(); w != nullptr && w != page; w = w->nextInFocusChain()) {
        QWidget* taker = w;
        while (taker->focusProxy() != nullptr)
            taker = taker->focusProxy();
        if (page->isAncestorOf(taker) && taker->isVisibleTo(this) && taker->isEnabled()
            && (taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return taker;
    }
    return this;
}

void CDiagramPropertyDlg::SelectPage(const std::string& /*pageKey*/)
{
}

void CDiagramPropertyDlg::SetValues()
{
    LoadValues();
    ForgetPageEdits();
}

bool CDiagramPropertyDlg::ApplyValues()
{
    if (!HasPageEdits())
        return true;
    const qv::EditStep step(EditedDocument());
    if (!WriteValues())
        return false;
    ForgetPageEdits();
    return true;
}

bool CDiagramPropertyDlg::HasPageEdits() const
{
    for (int i = 0; m_tabs != nullptr && i < m_tabs->count(); ++i)
        if (const CDiagramPropertyPage* page = GetPage(i); page != nullptr && page->IsEdited())
            return true;
    return false;
}

bool CDiagramPropertyDlg::IsControlEdited(const QWidget* control) const
{
    for (int i = 0; control != nullptr && m_tabs != nullptr && i < m_tabs->count(); ++i)
        if (const CDiagramPropertyPage* page = GetPage(i); page != nullptr && page->isAncestorOf(control))
            return page->IsEdited(control);
    return false;
}

void CDiagramPropertyDlg::ForgetPageEdits()
{
    for (int i = 0; m_tabs != nullptr && i < m_tabs->count(); ++i)
        if (CDiagramPropertyPage* page = GetPage(i))
            page->ForgetEdits();
}

bool CDiagramPropertyDlg::WriteValues()
{
    return true;
}

CDiagramEntityContainer* CDiagramPropertyDlg::EditedDocument() const
{
    return m_entity != nullptr ? m_entity->GetParent() : nullptr;
}

void CDiagramPropertyDlg::Redraw()
{
    if (m_redrawWnd == nullptr)
        return;
    // A scroll area paints in its viewport: updating the frame leaves the
    // canvas as it was.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_redrawWnd.data()))
        area->viewport()->update();
    else
        m_redrawWnd->update();
}

int CDiagramPropertyDlg::AddPage(CDiagramPropertyPage* page, const QString& caption)
{
    if (m_tabs == nullptr || page == nullptr)
        return -1;
    connect(page, &CDiagramPropertyPage::pageModified, this, [this](bool modified) { OnPageModified(modified); });
    // Every field of every page reports its edits, whatever the page lists.
    page->ReportEditsOfControls();
    return m_tabs->addTab(page, caption);
}

CDiagramPropertyPage* CDiagramPropertyDlg::GetPage(int index) const
{
    return m_tabs != nullptr ? qobject_cast<CDiagramPropertyPage*>(m_tabs->widget(index)) : nullptr;
}

std::string CDiagramPropertyDlg::PageKey(int index) const
{
    if (m_tabs == nullptr || index < 0 || index >= m_tabs->count())
        return {};
    if (const CDiagramPropertyPage* page = GetPage(index))
        return page->GetPageKey();
    return m_tabs->tabText(index).toStdString();
}

// ------------------------------------------------------------------ the shown dialog

CDiagramPropertyDlg* CDiagramPropertyDlg::GetShownDialog()
{
    return g_shownDialog;
}

bool CDiagramPropertyDlg::IsShownDialogValid()
{
    if (g_shownDialog == nullptr)
        return false;
    if (!g_shownDialog->HasWindow()) {
        g_shownDialog = nullptr;
        return false;
    }
    return true;
}

void CDiagramPropertyDlg::RefreshShownDialog()
{
    if (g_shownDialog != nullptr)
        g_shownDialog->SelectRememberedPage();
}

std::string CDiagramPropertyDlg::GetRememberedPage()
{
    return g_rememberedPage;
}

QRect CDiagramPropertyDlg::GetSavedRect()
{
    return g_savedRect;
}

void CDiagramPropertyDlg::SelectRememberedPage()
{
    if (m_tabs == nullptr || g_rememberedPage.empty())
        return;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (PageKey(i) == g_rememberedPage) {
            m_selectingRemembered = true;
            m_tabs->setCurrentIndex(i);
            m_selectingRemembered = false;
            return;
        }
    }
}

void CDiagramPropertyDlg::OnCurrentPageChanged(int index)
{
    // The page the user brings up is the one the next dialog opens on.
    if (!m_selectingRemembered && g_shownDialog == this && index >= 0)
        g_rememberedPage = PageKey(index);
}

// ------------------------------------------------------------------ showing and hiding

void CDiagramPropertyDlg::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    if (visible && !wasVisible && !TakeShownPlace())
        return;
    if (!visible && wasVisible)
        OnHiding();
    // Where the last dialog stood, moved only as far as this one's size needs
    // to stay on the screen.
    if (visible && !wasVisible && !g_savedRect.isEmpty()) {
        resize(g_savedRect.size());
        qv::place_frame_at(*this, g_savedFrameAt);
    }
    QDialog::setVisible(visible);
    if (visible && !wasVisible)
        OnShown();
}

bool CDiagramPropertyDlg::TakeShownPlace()
{
    if (!IsShownDialogValid() || g_shownDialog == this)
        return true;
    CDiagramPropertyDlg* shown = g_shownDialog;
    if (shown->AskBeforeLosingEdits() == EditFate::Kept)
        return false;
    // No leaves the edits in the hidden dialog; its next show fills it from
    // its object again. Hidden, it leaves its place to this one.
    shown->ShowWindow(false);
    return true;
}

void CDiagramPropertyDlg::OnShown()
{
    g_shownDialog = this;
    m_declined = false;
    if (g_rememberedPage.empty() && m_tabs != nullptr)
        g_rememberedPage = PageKey(m_tabs->currentIndex());
    SetValues();
    ValidatePages(false);
    m_unvalidated = true;
}

void CDiagramPropertyDlg::OnHiding()
{
    if (g_shownDialog == this)
        g_shownDialog = nullptr;
    SavePlace();
}

void CDiagramPropertyDlg::SavePlace() const
{
    g_savedRect = geometry();
    // The frame as known for sure (its own once the window manager put it
    // on, else that of the last dialog framed): Qt's idea of it may be none
    // while the window system reports it again, which would put the next
    // dialog a frame's width and a title bar's height off.
    const QMargins frame = qv::expected_frame(*this);
    g_savedFrameAt = g_savedRect.topLeft() - QPoint(frame.left(), frame.top());
}

void CDiagramPropertyDlg::Hide(bool ok)
{
    if (g_shownDialog == this)
        g_shownDialog = nullptr;
    SavePlace();
    g_rememberedPage.clear();
    m_edited = false;
    if (!ok) {
        QDialog::done(QDialog::Rejected);
    } else if (m_unvalidated) {
        QDialog::done(QDialog::Accepted);
        m_unvalidated = false;
    }
}

void CDiagramPropertyDlg::OnOK()
{
    Hide(true);
}

void CDiagramPropertyDlg::OnCancel()
{
    Hide(false);
}

void CDiagramPropertyDlg::accept()
{
    OnOK();
}

void CDiagramPropertyDlg::reject()
{
    OnCancel();
}

// ------------------------------------------------------------------ edits

bool CDiagramPropertyDlg::AskApply()
{
    if (m_edited) {
        const std::string text = windowTitle().toStdString() + lang_text(kTextAskApply);
        const qv::MessageAnswer answer =
            qv::message_box(text, qv::MessageButtons::YesNo, qv::MessageIcon::Question);
        if (answer == qv::MessageAnswer::Yes && !OnApply())
            return false;
    }
    m_edited = false;
    return true;
}

CDiagramPropertyDlg::EditFate CDiagramPropertyDlg::AskBeforeLosingEdits()
{
    if (!HasUnaskedEdits())
        return EditFate::NothingToAsk;
    const std::string text = windowTitle().toStdString() + lang_text(kTextAskApply);
    switch (qv::message_box(text, qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question)) {
    case qv::MessageAnswer::Yes:
        if (!ValidatePages(true))
            return EditFate::Kept;
        return ApplyValidated() ? EditFate::Applied : EditFate::Kept;
    case qv::MessageAnswer::No:
        return EditFate::Declined;
    default:
        return EditFate::Kept;
    }
}

bool CDiagramPropertyDlg::AskApplyBeforeEnd()
{
    return AskBeforeLosingEdits() != EditFate::Kept;
}

bool CDiagramPropertyDlg::ValidatePages(bool save)
{
    if (m_tabs != nullptr) {
        for (int i = 0; i < m_tabs->count(); ++i) {
            CDiagramPropertyPage* page = GetPage(i);
            if (page != nullptr && !page->UpdateData(save)) {
                m_tabs->setCurrentIndex(i);
                return false;
            }
        }
    }
    if (m_apply != nullptr)
        m_apply->setEnabled(false);
    m_edited = false;
    m_unvalidated = false;
    return true;
}

bool CDiagramPropertyDlg::OnApply()
{
    return ValidatePages(true) && ApplyValidated();
}

bool CDiagramPropertyDlg::ApplyValidated()
{
    // Pages that were taken but not written into the object stay edited.
    m_edited = true;
    if (!ApplyValues()) {
        if (m_apply != nullptr)
            m_apply->setEnabled(true);
        return false;
    }
    m_edited = false;
    return true;
}

void CDiagramPropertyDlg::OnPageModified(bool modified)
{
    if (m_apply != nullptr)
        m_apply->setEnabled(modified);
    m_edited = modified;
    m_declined = false;
}
