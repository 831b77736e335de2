#pragma once
// The symbol chooser: every symbol of the project's devices in one list that a
// search text filters; a double click or OK picks the selected symbol.

#include <QDialog>

#include <string>

#include "plc/symbol_library.h"

class QLineEdit;
class QTreeWidget;

class CSymbolChooserDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSymbolChooserDlg(const DebugList& list, QWidget* parent = nullptr);

    // Shows only the rows whose name contains the text (letter case ignored).
    void SetFilter(const QString& text);
    int VisibleCount() const;
    // Selects the first visible row of that name; false when there is none.
    bool SelectSymbol(const QString& name);

    std::size_t GetDevice() const { return m_device; }
    const std::string& GetName() const { return m_name; }

    // The chooser the symbol library shows.
    class Installed : public SymbolChooser {
    public:
        bool Choose(const DebugList& list, std::size_t& device, std::string& name) override;
    };

    void accept() override;

private:
    QLineEdit* m_filter;
    QTreeWidget* m_list;
    std::size_t m_device = 0;
    std::string m_name;
};
