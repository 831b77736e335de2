#pragma once
// The property dialog of a widget with a page of its own: that page is the
// first tab, before the item pages, filled before them and read before them
// (a refusal there ends the apply). The dialogs of the kinds name themselves
// after their widget through OwnPagePropertyDialog, e.g.
//   using CUMLEntitySpinPropertyDialog = OwnPagePropertyDialog<CUMLEntitySpinPage>;
// where the page class gives its tab's title as kTitleId (a language text)
// or as its own Title(), and kCancelFocusesCanvas.

#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <functional>

class CUMLEntityOwnPageDialog : public CUMLEntityPropertyDialog {
    Q_OBJECT

public:
    using PageMaker = std::function<CItemPage*(QWidget* parent)>;

    // cancelFocusesCanvas: after the canvas dialog's cancel the focus goes
    // back to the canvas.
    CUMLEntityOwnPageDialog(PageMaker makePage, QString title, bool cancelFocusesCanvas, QWidget* parent = nullptr);

    bool CreatePages() override;
    void OnCancel() override;

    // Null until the window was created.
    CItemPage* GetOwnPage() const { return m_page; }

private:
    PageMaker m_makePage;
    QString m_title;
    bool m_cancelFocusesCanvas;
    CItemPage* m_page = nullptr;
};

// The title of a page's tab.
template <class Page>
QString own_page_title()
{
    if constexpr (requires { Page::Title(); })
        return Page::Title();
    else
        return lang_qtext(Page::kTitleId);
}

// The dialog of the widget whose own page is Page.
template <class Page>
class OwnPagePropertyDialog : public CUMLEntityOwnPageDialog {
public:
    explicit OwnPagePropertyDialog(QWidget* parent = nullptr)
        : CUMLEntityOwnPageDialog([](QWidget* p) -> CItemPage* { return new Page(p); }, own_page_title<Page>(),
                                  Page::kCancelFocusesCanvas, parent)
    {
    }

    Page* GetPage() const { return static_cast<Page*>(GetOwnPage()); }
};
