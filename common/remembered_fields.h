#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

namespace common {

// Inputs a window keeps between sessions in its settings, one group per
// variant or program (the window names the group of the moment). A field is
// kept whenever it holds a number, so a half-typed value is not.
class RememberedFields : public QObject {
public:
    using Group = std::function<QString()>;
    RememberedFields(QObject *parent, Group group);

    // Keeps the field's numbers; `belongs` tells whether the field is an
    // input of the group of the moment (every field when not given).
    void watch(QLineEdit *field, std::function<bool()> belongs = {});
    // Puts the kept numbers of the group back into its fields.
    void restore();
    // A choice other than a field (a catalyst, a flow mode) under a key.
    void keep(const QString &key, const QVariant &value);
    QVariant kept(const QString &key) const;
    // Forgets everything kept for the group of the moment.
    void forget();
    // Runs `change` without keeping what it writes into the fields.
    void quietly(const std::function<void()> &change);

private:
    struct Watched {
        QLineEdit *field;
        std::function<bool()> belongs;
    };
    Group m_group;
    std::vector<Watched> m_fields;
    bool m_quiet = false;
};

// The "Сбросить" button that brings back a window's default inputs.
QPushButton *makeResetButton(QWidget *parent, const std::function<void()> &reset);

}  // namespace common
