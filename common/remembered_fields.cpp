/*
 * Stores numeric field inputs and other choices in the application settings, under a group name
 * that is asked for again on every write and read, so a window can change groups. watch links each
 * field's text changes to a settings write. restore reads the group back into its fields inside
 * quietly, so the restored texts are not written again. keep and kept store other values under the
 * same group.
 */
#include "common/remembered_fields.h"

#include "common/localenumber.h"
#include "common/settings.h"

#include <QLineEdit>
#include <QPushButton>

namespace common {

RememberedFields::RememberedFields(QObject *parent, Group group) : QObject(parent), m_group(std::move(group)) {}

void RememberedFields::watch(QLineEdit *field, std::function<bool()> belongs)
{
    m_fields.push_back({field, belongs});
    // The lambda holds the field pointer and its own copy of belongs. A text that is not a locale
    // number, such as an empty or half-typed value, writes nothing.
    connect(field, &QLineEdit::textChanged, this, [this, field, belongs](const QString &text) {
        if (m_quiet || !isLocaleNumber(text) || (belongs && !belongs()))
            return;
        appSettings()->setValue(m_group() + u'/' + field->objectName(), text);
    });
}

void RememberedFields::restore()
{
    const auto settings = appSettings();
    settings->beginGroup(m_group());
    quietly([&] {
        for (const Watched &w : m_fields) {
            if (w.belongs && !w.belongs())
                continue;
            const QString saved = settings->value(w.field->objectName()).toString();
            if (isLocaleNumber(saved))
                w.field->setText(saved);
        }
    });
}

void RememberedFields::keep(const QString &key, const QVariant &value)
{
    if (!m_quiet)
        appSettings()->setValue(m_group() + u'/' + key, value);
}

QVariant RememberedFields::kept(const QString &key) const { return appSettings()->value(m_group() + u'/' + key); }

void RememberedFields::forget() { appSettings()->remove(m_group()); }

void RememberedFields::quietly(const std::function<void()> &change)
{
    // The earlier flag is put back rather than false, so a nested quietly call leaves the outer
    // one quiet.
    const bool was = m_quiet;
    m_quiet = true;
    change();
    m_quiet = was;
}

QPushButton *makeResetButton(QWidget *parent, const std::function<void()> &reset)
{
    auto *button = new QPushButton(QStringLiteral("Сбросить"), parent);
    button->setObjectName(QStringLiteral("resetInputsButton"));
    button->setToolTip(QStringLiteral("Исходные данные по умолчанию"));
    QObject::connect(button, &QPushButton::clicked, parent, reset);
    return button;
}

}  // namespace common
