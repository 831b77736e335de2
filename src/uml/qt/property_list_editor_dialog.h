#pragma once
// The modal editor of a property list: one key/value pair per list line (the
// key, then a TAB and the value when the value is not empty). The caller sets
// the properties, runs exec() and, after QDialog::Accepted, reads them back.
//
// Add appends the typed pair (an empty key is refused with message 210),
// Replace puts it in place of the selected line, Delete (or the Delete key in
// the list) removes the selected line, a click in the list loads a line into
// the texts, "Add and close" (also the Enter key) adds a typed key and confirms. OK turns the lines
// into properties from top to bottom with the key merge of the container, so
// a key given twice keeps its first place and takes the later value. Keys and
// values that hold "=" or "#" are refused.

#include "uml/class_property.h"

#include <QDialog>

#include <string>

class CExListBox;
class QLineEdit;
class QPushButton;

class CPropertyListEditorDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 118;
    static constexpr int kKeyEditId = 194;
    static constexpr int kValueEditId = 188;
    static constexpr int kListId = 187;
    static constexpr int kAddId = 169;
    static constexpr int kReplaceId = 141;
    static constexpr int kDeleteId = 189;
    static constexpr int kAddAndCloseId = 200;

    explicit CPropertyListEditorDialog(QWidget* parent = nullptr);

    // Copies the properties into the dialog (before exec()).
    void SetProperties(const CPropertyContainer& properties) { m_properties.Copy(properties); }
    // The dialog's properties (after exec() gave QDialog::Accepted).
    CPropertyContainer& GetProperties() { return m_properties; }

    // Fills the list, then runs the dialog.
    int exec() override;
    int DoModal() { return exec(); }

    // One list line per property, in order.
    void OnInitDialog();
    void OnAdd();
    void OnReplace();
    void OnDelete();
    // A press in the list ended: the selected line goes into the texts.
    void OnListMoved();
    void OnAddAndClose();
    // The lines become the properties; closes with QDialog::Accepted.
    void accept() override;

    // The list line of a property, and the key and value of a line.
    static QString PropertyLine(const std::string& key, const std::string& value);
    static void SplitPropertyLine(const QString& line, std::string& key, std::string& value);

    QLineEdit* KeyEdit() const { return m_keyEdit; }
    QLineEdit* ValueEdit() const { return m_valueEdit; }
    CExListBox* List() const { return m_list; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ReplaceButton() const { return m_replace; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* AddAndCloseButton() const { return m_addAndClose; }

private:
    // False (after telling the user) when the key or the value holds "=" or "#".
    bool TypedTextsAllowed();
    void LoadLine(int index);

    CPropertyContainer m_properties;
    QLineEdit* m_keyEdit;
    QLineEdit* m_valueEdit;
    CExListBox* m_list;
    QPushButton* m_add;
    QPushButton* m_replace;
    QPushButton* m_delete;
    QPushButton* m_addAndClose;
};
