#include "bundlery/app/qt_packer_messages.h"

#include <cstdio>

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace qv::packer {

namespace {

bool has_screen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

QMessageBox::Icon to_qt(qv::MessageIcon icon)
{
    switch (icon) {
    case qv::MessageIcon::Information: return QMessageBox::Information;
    case qv::MessageIcon::Warning: return QMessageBox::Warning;
    case qv::MessageIcon::Error: return QMessageBox::Critical;
    case qv::MessageIcon::Question: return QMessageBox::Question;
    case qv::MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons to_qt(qv::MessageButtons buttons)
{
    switch (buttons) {
    case qv::MessageButtons::Ok: return QMessageBox::Ok;
    case qv::MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case qv::MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case qv::MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

qv::MessageAnswer cautious_answer(qv::MessageButtons buttons)
{
    switch (buttons) {
    case qv::MessageButtons::Ok: return qv::MessageAnswer::Ok;
    case qv::MessageButtons::YesNo: return qv::MessageAnswer::No;
    default: return qv::MessageAnswer::Cancel;
    }
}

} // namespace

qv::MessageAnswer QtPackerMessages::show(const std::string& text, const std::string& caption,
                                         qv::MessageButtons buttons, qv::MessageIcon icon)
{
    if (!has_screen()) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return cautious_answer(buttons);
    }
    QMessageBox box(to_qt(icon), QString::fromStdString(caption), QString::fromStdString(text), to_qt(buttons),
                    parent_.data());
    switch (box.exec()) {
    case QMessageBox::Yes: return qv::MessageAnswer::Yes;
    case QMessageBox::No: return qv::MessageAnswer::No;
    case QMessageBox::Ok: return qv::MessageAnswer::Ok;
    default: return qv::MessageAnswer::Cancel;
    }
}

std::optional<std::string> QtPackerMessages::choose_file(const qv::FileChoice& choice)
{
    if (!has_screen())
        return std::nullopt;
    const QString caption = QString::fromStdString(choice.caption);
    const QString start = QString::fromStdString(choice.start);
    const QString filter = QString::fromStdString(choice.filter);
    // The packer asks its own overwrite question.
    const QString chosen = choice.for_saving
        ? QFileDialog::getSaveFileName(parent_.data(), caption, start, filter, nullptr,
                                       QFileDialog::DontConfirmOverwrite)
        : QFileDialog::getOpenFileName(parent_.data(), caption, start, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace qv::packer
