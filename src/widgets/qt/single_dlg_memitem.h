#pragma once
// The modal dialog that edits one binding a caller hands it, with its display
// format, value range, value list and text list when the caller gives them:
// a tab page for each item whose pointer is set, in that order. The items
// stay the caller's; on OK (exec() == QDialog::Accepted) they hold the
// edited values, on Cancel or a refused page they are unchanged.

#include <QDialog>

#include <memory>
#include <string>

class CItemPage;
class CTabCtrlSSL;
class CUMLEntity;
class MEMITEM;
class MINMAX;
class QToolButton;
class SHOWFORMAT;
class STRINGVALUEARRAY;

class CSingleDlgMEMITEM : public QDialog {
    Q_OBJECT

public:
    explicit CSingleDlgMEMITEM(QWidget* parent = nullptr);
    ~CSingleDlgMEMITEM() override;

    // Set before exec(); a page is shown only for a pointer that is set.
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetMemItem(MEMITEM* item) { m_memItem = item; }
    void SetShowFormat(SHOWFORMAT* item) { m_showFormat = item; }
    void SetMinMax(MINMAX* item) { m_minMax = item; }
    void SetValueList(STRINGVALUEARRAY* item) { m_valueList = item; }
    void SetTextList(STRINGVALUEARRAY* item) { m_textList = item; }

    // Builds the pages and fills them from the items (exec() does it when it
    // was not done); tests and the screen gallery call it to look inside.
    void Prepare();
    CTabCtrlSSL* GetTabControl() const { return m_tabs; }
    CItemPage* GetPage(int index) const;
    QToolButton* GetOkButton() const { return m_ok; }
    QToolButton* GetCancelButton() const { return m_cancel; }
    QToolButton* GetApplyButton() const { return m_apply; }

    int exec() override;

public slots:
    // Validates every page (a refusal selects that page and keeps the dialog
    // open), then writes the pages into the items and closes with OK.
    void accept() override;

private:
    void AddPage(CItemPage* page, int titleId);

    QString m_caption;
    MEMITEM* m_memItem = nullptr;
    SHOWFORMAT* m_showFormat = nullptr;
    MINMAX* m_minMax = nullptr;
    STRINGVALUEARRAY* m_valueList = nullptr;
    STRINGVALUEARRAY* m_textList = nullptr;
    // The pages work on a widget; this one holds the caller's items.
    std::unique_ptr<CUMLEntity> m_scratch;
    CTabCtrlSSL* m_tabs = nullptr;
    QToolButton* m_ok = nullptr;
    QToolButton* m_cancel = nullptr;
    QToolButton* m_apply = nullptr;
    bool m_prepared = false;
};
