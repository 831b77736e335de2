#pragma once
// The child window of one open page: it owns the page document and shows the
// document's view. Closing it asks first whether to apply the property
// dialog's unapplied edits to one of the page's elements, then the save
// question (Cancel keeps it open); the view goes before the document.

#include <QMdiSubWindow>

#include <memory>

class CQuillvaneDoc;
class CQuillvaneView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit CChildFrame(std::unique_ptr<CQuillvaneDoc> document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CQuillvaneDoc* GetDocument() const { return m_document.get(); }
    CQuillvaneView* GetView() const { return m_view; }

    // The save question was answered already (the main window asks it of
    // every page before it closes them all).
    void SetCloseConfirmed(bool confirmed) { m_closeConfirmed = confirmed; }
    bool IsCloseConfirmed() const { return m_closeConfirmed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    std::unique_ptr<CQuillvaneDoc> m_document;
    CQuillvaneView* m_view;
    bool m_closeConfirmed = false;
};
