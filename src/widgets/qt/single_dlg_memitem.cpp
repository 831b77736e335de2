#include "widgets/qt/single_dlg_memitem.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/debug_assert.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/tab_chain.h"
#include "foundation/widgets/tab_ctrl_ssl.h"
#include "page/uml_entity.h"
#include "widgets/qt/binding_page.h"
#include "widgets/qt/item_page.h"
#include "widgets/qt/display_format_page.h"
#include "widgets/qt/value_range_page.h"
#include "widgets/qt/value_list_page.h"
#include "widgets/qt/text_list_page.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The tooltips of OK ("apply and close") and Cancel ("discard and close");
// the pictures are the property dialogs' tick and cross.
constexpr int kTextDiscardTip = 22100;
constexpr int kTextOkTip = 22101;

// The title of the format tab here (the property dialog has its own).
constexpr int kTitleFormat = 22096;

// Where the scratch widget keeps the two lists.
constexpr int kValueListIndex = 0;
constexpr int kTextListIndex = 1;

} // namespace

CSingleDlgMEMITEM::CSingleDlgMEMITEM(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new CTabCtrlSSL(this);
    layout->addWidget(m_tabs, 1);
    const PropertyDialogButtons buttons = add_property_dialog_buttons(this, layout, kTextOkTip, kTextDiscardTip);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    // The binding is written on OK only; Apply has nothing to do here.
    m_apply = buttons.apply;
    connect(m_ok, &QToolButton::clicked, this, &CSingleDlgMEMITEM::accept);
    connect(m_cancel, &QToolButton::clicked, this, &CSingleDlgMEMITEM::reject);
}

CSingleDlgMEMITEM::~CSingleDlgMEMITEM() = default;

CItemPage* CSingleDlgMEMITEM::GetPage(int index) const
{
    return qobject_cast<CItemPage*>(m_tabs->widget(index));
}

void CSingleDlgMEMITEM::AddPage(CItemPage* page, int titleId)
{
    m_tabs->addTab(page, lang_qtext(titleId));
    page->Load(std::as_const(*m_scratch));
}

void CSingleDlgMEMITEM::Prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    setWindowTitle(m_caption);
    m_tabs->CreateTabImages();

    m_scratch = std::make_unique<CUMLEntity>();
    if (m_memItem != nullptr)
        m_scratch->SetMemItem0(*m_memItem);
    if (m_showFormat != nullptr)
        m_scratch->SetShowFormat0(*m_showFormat);
    if (m_minMax != nullptr)
        m_scratch->SetMinMax0(*m_minMax);
    if (m_valueList != nullptr)
        m_scratch->SetStringValueArray0(*m_valueList);
    if (m_textList != nullptr)
        m_scratch->SetStringValueArray1(*m_textList);

    if (m_memItem != nullptr)
        AddPage(new idlgCFixRegisterList(m_tabs), idlgCFixRegisterList::kTitleId);
    if (m_showFormat != nullptr)
        AddPage(new idlgCShowFormat(m_tabs), kTitleFormat);
    if (m_minMax != nullptr)
        AddPage(new idlgCMinmax(m_tabs), idlgCMinmax::kTitleId);
    if (m_valueList != nullptr)
        AddPage(new idlgCStringValueArray(kValueListIndex, m_tabs), idlgCStringValueArray::kTitleId);
    if (m_textList != nullptr)
        AddPage(new idlgCStringArray(kTextListIndex, m_tabs), idlgCStringArray::kTitleId);
    qv::order_tab_chain(this);
}

int CSingleDlgMEMITEM::exec()
{
    Prepare();
    return QDialog::exec();
}

void CSingleDlgMEMITEM::accept()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (!GetPage(i)->Validate()) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    for (int i = 0; i < m_tabs->count(); ++i)
        GetPage(i)->Store(*m_scratch);
    // Read through the const getters: the binding keeps the caller's symbol
    // object (the scratch widget lies on no page).
    const CUMLEntity& edited = *m_scratch;
    if (m_memItem != nullptr)
        *m_memItem = *edited.GetMemItem0();
    if (m_showFormat != nullptr)
        *m_showFormat = *edited.GetShowFormat0();
    if (m_minMax != nullptr)
        *m_minMax = *edited.GetMinMax0();
    if (m_valueList != nullptr)
        *m_valueList = *edited.GetStringValueArray0();
    if (m_textList != nullptr)
        *m_textList = *edited.GetStringValueArray1();
    QDialog::accept();
}
