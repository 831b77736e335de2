#pragma once
// The binding page: where a widget's first binding (MEMITEM 0) finds its PLC
// value (a name of the common symbol list, a memory-item text or a channel of
// the loaded project) and how a number is shown (digits and sign, one of the
// predefined formats, floating point, or two values). The binding's mode
// disables one part: mode 1 the display part, mode 2 the variable part; a
// disabled part is written back unchanged.
//
// A direct binding the page cannot name is shown as "???" and written back
// as it was unless the user edits the variable part.

#include "plc/items/mem_item.h"
#include "widgets/qt/item_page.h"

#include <functional>
#include <string>

class CProjectSymbols;
class QButtonGroup;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class idlgCFixRegisterList : public CItemPage {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "MEMITEM";
    static constexpr int kTitleId = 22095;

    explicit idlgCFixRegisterList(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    // The same steps on a binding alone.
    void SetItem(const MEMITEM& item, CProjectSymbols* symbols);
    // The binding as the page would write it (valid after Validate).
    MEMITEM GetEditedItem() const;

    // What the channel button runs first, so the user can load or change the
    // PLC project: the program shows its variables manager for the page's
    // symbol object. Process-wide; none by default.
    using VariablesManagerHandler = std::function<void(CProjectSymbols*)>;
    static void SetVariablesManagerHandler(VariablesManagerHandler handler);
    static bool HasVariablesManagerHandler();
    static VariablesManagerHandler GetVariablesManagerHandler();

    // The folder of the common symbol list "commonsymb.sym" for both the
    // name check and the name chooser ("" is the program folder).
    static void SetCommonSymbolFolder(const std::string& folder);
    static std::string GetCommonSymbolFolder();

    // Buttons of the page.
    void OnChooseSymbol();
    void OnPickChannel();

    // ---- controls, for tests and the screen gallery
    QRadioButton* KindRadio(int kind) const;
    QRadioButton* FormatRadio(int format) const;
    QComboBox* PlcList() const { return m_plcList; }
    QLineEdit* SymbolEdit() const { return m_symbolEdit; }
    QToolButton* SymbolButton() const { return m_symbolButton; }
    QLineEdit* MemTextEdit() const { return m_memTextEdit; }
    QComboBox* ChannelPlcList() const { return m_channelPlcList; }
    QLineEdit* ChannelEdit() const { return m_channelEdit; }
    QToolButton* ChannelButton() const { return m_channelButton; }
    QCheckBox* ByteOrderCheck() const { return m_byteOrder; }
    QComboBox* SignList() const { return m_signList; }
    QComboBox* DigitsList() const { return m_digitsList; }
    QComboBox* FormatList() const { return m_formatList; }
    QLineEdit* FirstValueEdit() const { return m_firstValue; }
    QLineEdit* SecondValueEdit() const { return m_secondValue; }
    QGroupBox* VariableGroup() const { return m_variableGroup; }
    QGroupBox* DisplayGroup() const { return m_displayGroup; }

private:
    void BuildControls();
    void EnableByMode();
    void EnableByKind();
    void EnableByFormat();
    void OnKindClicked(int kind);
    void ShowChannel();
    int CheckedFormat() const;
    bool ValidateSymbol();
    bool ValidateMemText();
    bool ValidateChannel();
    // Whether the variable part is written from the controls.
    bool WritesVariable() const;
    void NoteVariableEdit();

    // controls
    QGroupBox* m_variableGroup = nullptr;
    QGroupBox* m_displayGroup = nullptr;
    QButtonGroup* m_kindGroup = nullptr;
    QButtonGroup* m_formatGroup = nullptr;
    QLabel* m_plcLabel = nullptr;
    QComboBox* m_plcList = nullptr;
    QLineEdit* m_symbolEdit = nullptr;
    QToolButton* m_symbolButton = nullptr;
    QLabel* m_memPrefix = nullptr;
    QLineEdit* m_memTextEdit = nullptr;
    QComboBox* m_channelPlcList = nullptr;
    QLineEdit* m_channelEdit = nullptr;
    QToolButton* m_channelButton = nullptr;
    QCheckBox* m_byteOrder = nullptr;
    QLabel* m_signLabel = nullptr;
    QComboBox* m_signList = nullptr;
    QLabel* m_digitsLabel = nullptr;
    QComboBox* m_digitsList = nullptr;
    QLabel* m_formatLabel = nullptr;
    QComboBox* m_formatList = nullptr;
    QLabel* m_firstLabel = nullptr;
    QLineEdit* m_firstValue = nullptr;
    QLabel* m_secondLabel = nullptr;
    QLineEdit* m_secondValue = nullptr;

    // state
    MEMITEM m_item;                      // the working copy as filled
    MEMITEM m_edited;                    // what Validate read
    CProjectSymbols* m_symbols = nullptr;
    CHANNELREF m_channel;                // the edited channel reference
    int m_kind = -1;
    bool m_unnamed = false;              // the symbol field was filled with "???"
    bool m_variableEdited = false;       // the user touched the variable part
    bool m_loading = false;
    int m_lastCheckedKind = -1;          // the check cache of the name and channel
    std::string m_lastCheckedText;
};
