#pragma once
// The tab control of the property dialogs, with a small image list: a mark
// per tab. Image number n shows image n - 1 of the list; 0 shows none.
// After CreateTabImages, image 1 is icon 102 (a tick) and image 2 icon 101
// (the mark of a page with check messages). A tab bar that is hidden (as
// tabBarAutoHide hides it over one page) is no stop of Tab.

#include <QIcon>
#include <QTabWidget>

#include <vector>

class CTabCtrlSSL : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabCtrlSSL(QWidget* parent = nullptr);

    // Creates the image list: 10 x 10 pixels, icon 102 and then icon 101.
    void CreateTabImages();
    // Sets every tab's image number to 0 (no image).
    void ClearTabImages();

    // Shows image n - 1 of the list on the tab (n of 0, or outside the list:
    // no image). False for a tab that does not exist.
    bool SetTabImage(int tab, int n);
    // The tab's image number (0: none).
    int GetTabImage(int tab) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QIcon> m_images;
};
