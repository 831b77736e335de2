#include "foundation/widgets/file_listing_locale.h"

#include "foundation/qt/data_size_text.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The listing's columns as the file system model numbers them.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

class DefaultLocaleListing : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr
            || (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        // A folder has no size: the model's own (empty) text.
        if (files->isDir(source))
            return QIdentityProxyModel::data(index, role);
        return data_size_text(QLocale(), files->size(source));
    }
};

} // namespace

void list_in_default_locale(QFileDialog& dialog)
{
    // Owned by the dialog also where a native dialog leaves it unused.
    dialog.setProxyModel(new DefaultLocaleListing(&dialog));
    // The detailed listing's size, type and date columns as wide as their
    // texts (Qt gives them room for a size in gigabytes, less than a size in
    // bytes, "593 bajtů", or a type's name takes); the names take the rest,
    // so that the dates stay in view.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = kSizeColumn; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
