#pragma once
// The multi-state image's own page: its state list, one picture file and
// value per state, with a preview of the selected state's picture at its own
// size from the preview's top-left corner. Add chooses one or more pictures
// (all taking the value typed in the picture dialog), edit replaces the
// selected picture keeping its value. No value may stand twice; a refused
// list stays on the page and the widget keeps its own. Writing the list back
// reruns the widget's size rule.

#include "widgets/qt/list_item_page.h"

#include <functional>
#include <string>
#include <vector>

class CImagePreview;
class CStringValueArrayListCtrl;

class CUMLEntityNStatePage : public CListItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "STRINGVALUEARRAY";
    static constexpr int kTemplateId = 225;
    static constexpr int kTitleId = 22186;

    explicit CUMLEntityNStatePage(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    void Store(CUMLEntity& widget) override;

    void OnAdd() override;
    void OnEdit() override;

    // The pictures a picture dialog gave: the chosen paths and the value
    // typed for them. Empty paths: the user cancelled.
    struct Choice {
        std::vector<std::string> paths;
        float value = 0.0f;
    };
    // Opens the picture dialog: for several files to add, or for one file to
    // replace `current`. Tests replace it.
    using Chooser = std::function<Choice(bool several, const std::string& current)>;
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // The selected state's picture, or none.
    void UpdatePreview();

    CStringValueArrayListCtrl* StateList() const { return m_states; }
    CImagePreview* Preview() const { return m_preview; }

private:
    Choice RunPictureDialog(bool several, const std::string& current);

    CStringValueArrayListCtrl* m_states;
    CImagePreview* m_preview = nullptr;
    Chooser m_chooser;
};
