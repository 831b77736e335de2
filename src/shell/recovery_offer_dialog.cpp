#include "shell/recovery_offer_dialog.h"

#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/message_box.h"
#include "foundation/widgets/screen_fit.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace {

QString text(const char* key)
{
    return QString::fromStdString(shell_text(key));
}

// Each column shortened where it keeps what tells its rows apart: a page's
// name in its middle (its start and ".qvb" stay), a copy's state at its end
// (the date comes first), a folder at its start (its end stays).
class ColumnElision : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        static constexpr Qt::TextElideMode kModes[] = {Qt::ElideMiddle, Qt::ElideRight, Qt::ElideLeft};
        if (index.column() >= 0 && index.column() < 3)
            option->textElideMode = kModes[index.column()];
    }
};

} // namespace

CRecoveryOfferDlg::CRecoveryOfferDlg(const std::vector<qv::LeftCopy>& copies, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("recovery_offer"));
    setWindowTitle(text("recovery_caption"));
    // A run that kept its copies at the session's request is told from one
    // that did not end normally.
    const bool sessionEnd = !copies.empty() && std::all_of(copies.begin(), copies.end(), [](const qv::LeftCopy& copy) {
        return copy.session_end;
    });
    auto* intro = new QLabel(text(sessionEnd ? "recovery_intro_session" : "recovery_intro"), this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("copies"));
    m_list->setAccessibleName(text("recovery_list"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({text("recovery_page"), text("recovery_copy"), text("recovery_folder")});
    // The columns share the list's width (FitColumns); one that gives way is
    // shortened (ColumnElision), the row's tip holds its whole text. Nothing
    // lies beyond the list's right edge, behind a scroll bar.
    m_list->setItemDelegate(new ColumnElision(m_list));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->header()->setMinimumSectionSize(m_list->fontMetrics().averageCharWidth() * 3);
    m_list->setMinimumWidth(m_list->fontMetrics().averageCharWidth() * 80);
    m_list->viewport()->installEventFilter(this);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    for (const qv::LeftCopy& copy : copies) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, QString::fromStdString(qv::left_copy_name(copy)));
        // A sound copy: when it was taken; a damaged one: why it is damaged.
        const std::string state =
            copy.error.empty()
                ? format_text(shell_text("recovery_taken"),
                              {QDateTime::fromSecsSinceEpoch(copy.record.written)
                                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   .toStdString(),
                               Age(copy.record.written, now)})
                : copy.error;
        row->setText(1, QString::fromStdString(state));
        row->setText(2, QString::fromStdString(qv::left_copy_folder(copy)));
        const std::string page = qv::left_copy_page(copy);
        const QString tip = QString::fromStdString(
            format_text(shell_text("recovery_row_tip"), {page.empty() ? qv::left_copy_name(copy) : page, state, copy.copy}));
        for (int column = 0; column < 3; ++column)
            row->setToolTip(column, tip);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(this);
    m_recover = buttons->addButton(text("recovery_recover"), QDialogButtonBox::AcceptRole);
    m_discard = buttons->addButton(text("recovery_discard"), QDialogButtonBox::DestructiveRole);
    m_later = buttons->addButton(text("recovery_later"), QDialogButtonBox::RejectRole);
    m_recover->setObjectName(QStringLiteral("recover"));
    m_discard->setObjectName(QStringLiteral("discard"));
    m_later->setObjectName(QStringLiteral("later"));
    m_recover->setDefault(true);
    m_recover->setAutoDefault(true);
    connect(m_recover, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Recover;
        accept();
    });
    // The copies may be the only record of the work: Discard asks first.
    const std::size_t count = copies.size();
    connect(m_discard, &QPushButton::clicked, this, [this, count] {
        if (!MayDiscard(count))
            return;
        m_answer = Answer::Discard;
        accept();
    });
    connect(m_later, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Later;
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // The keys start on Recover. Enter presses the button that has the keys
    // (Recover while the list has them); Discard then still asks.
    m_recover->setFocus();
}

CRecoveryOfferDlg::Answer CRecoveryOfferDlg::Ask()
{
    m_answer = Answer::Later;
    // As wide as its rows want, up to its screen's room.
    ensurePolished();
    layout()->activate();
    const QSize room = qv::window_room(*this);
    const QMargins margins = layout()->contentsMargins();
    const int rows = NeededWidth(0) + NeededWidth(1) + NeededWidth(2) + 2 * m_list->frameWidth()
                     + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    QSize size(std::max(rows + margins.left() + margins.right(), sizeHint().width()), sizeHint().height());
    if (room.isValid())
        size = size.boundedTo(room);
    resize(size);
    qv::centre_on_owner(*this);
    exec();
    return m_answer;
}

int CRecoveryOfferDlg::NeededWidth(int column) const
{
    const QAbstractItemView& view = *m_list;
    return std::max(view.sizeHintForColumn(column), m_list->header()->sectionSizeHint(column));
}

void CRecoveryOfferDlg::FitColumns()
{
    // The folder gives way first, down to a dozen characters, then the
    // page's name, then the copy's state; the folder takes what is left.
    // The three together never pass the list's width.
    const int room = m_list->viewport()->width();
    const int least = m_list->fontMetrics().averageCharWidth() * 12;
    const int name = NeededWidth(0);
    const int state = NeededWidth(1);
    const int folder = std::min(NeededWidth(2), least);
    const int nameLeast = std::min(name, least);
    const int stateWidth = std::clamp(room - nameLeast - folder, std::min(state, least), state);
    const int nameWidth = std::clamp(room - stateWidth - folder, nameLeast, name);
    QHeaderView& header = *m_list->header();
    header.resizeSection(0, std::min(nameWidth, room));
    header.resizeSection(1, std::min(stateWidth, std::max(room - header.sectionSize(0), 0)));
    header.resizeSection(2, std::max(room - header.sectionSize(0) - header.sectionSize(1), 0));
}

bool CRecoveryOfferDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QDialog::eventFilter(watched, event);
}

bool CRecoveryOfferDlg::MayDiscard(std::size_t count)
{
    const std::string question = count == 1 ? shell_text("recovery_discard_question_one")
                                            : format_text(shell_text("recovery_discard_question"),
                                                          {std::to_string(count)});
    qv::MessageBox ask(QMessageBox::Warning, windowTitle(), QString::fromStdString(question), QMessageBox::NoButton,
                       this);
    ask.setObjectName(QStringLiteral("discard_question"));
    QPushButton* remove = ask.addButton(text("recovery_discard_delete"), QMessageBox::DestructiveRole);
    QPushButton* cancel = ask.addButton(text("recovery_discard_cancel"), QMessageBox::RejectRole);
    remove->setObjectName(QStringLiteral("delete"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ask.setDefaultButton(cancel);
    ask.setEscapeButton(cancel);
    qv::centre_on_owner(ask);
    ask.exec();
    return ask.clickedButton() == remove;
}

QPushButton* CRecoveryOfferDlg::Button(Answer answer) const
{
    switch (answer) {
    case Answer::Recover:
        return m_recover;
    case Answer::Discard:
        return m_discard;
    case Answer::Later:
        break;
    }
    return m_later;
}

std::string CRecoveryOfferDlg::Age(std::int64_t written, std::int64_t now)
{
    const std::int64_t seconds = now > written ? now - written : 0;
    const char* unit = "recovery_age_seconds";
    std::int64_t count = seconds;
    if (seconds >= 2 * 86400) {
        unit = "recovery_age_days";
        count = seconds / 86400;
    } else if (seconds >= 2 * 3600) {
        unit = "recovery_age_hours";
        count = seconds / 3600;
    } else if (seconds >= 120) {
        unit = "recovery_age_minutes";
        count = seconds / 60;
    }
    return format_text(shell_text(unit), {std::to_string(count)});
}
