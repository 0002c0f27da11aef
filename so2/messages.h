#pragma once

#include "common/notice.h"
#include "so2/inputs.h"

#include <QString>
#include <optional>

// Texts and titles of the messages with which the so2 window refuses a run.
// Every box has one OK button and no icon.
namespace so2::messages {

// A field whose text is not a number in the user's locale (or is empty).
inline const common::Notice number{
    QStringLiteral("Вводите цифры! Десятичное число через запятую или точку! Пример: 12,3!"),
    QStringLiteral("Ошибка записи числа!")};

// A program with a catalyst asked to run without one.
inline const common::Notice catalyst{QStringLiteral("Реакция без катализатора?"), QStringLiteral("Катализатор")};

// Values that contradict each other or the physics (fractions, order of bounds, steps).
inline const common::Notice check{QStringLiteral("Проверьте корректность данных!"),
                                  QStringLiteral("Ошибка ввода данных!")};

// A value outside its accepted interval.
inline const common::Notice range{QStringLiteral("Данные вне допустимого интервала!"),
                                  QStringLiteral("Ошибка ввода данных!")};

// A refusal of the input that names it: the message with a second line
// saying what is wrong, and the input (if any) whose field gets the cursor.
struct InputRefusal : common::Notice {
    std::optional<Input> input{};
};

// `notice` with the second line `detail`, pointing at `input`.
inline InputRefusal naming(const common::Notice &notice, Input input, const QString &detail)
{
    InputRefusal r;
    r.text = notice.text + u'\n' + detail;
    r.title = notice.title;
    r.input = input;
    return r;
}

// A notice that names no field.
inline InputRefusal plain(const common::Notice &notice)
{
    InputRefusal r;
    r.text = notice.text;
    r.title = notice.title;
    return r;
}

// A bed program without a flow mode chosen.
inline const common::Notice flow{QStringLiteral("Режим движения потока???"), QStringLiteral("Внимание !")};

// A starting or end point of the bed that lies beyond equilibrium.
inline const common::Notice equilibrium{QStringLiteral("Х > Хравн ?!?"), QStringLiteral("Степень превращения")};

// A plug-flow bed whose integration step would raise the conversion too much.
inline const common::Notice gradient{QStringLiteral("О-о-очень большой градиент!"),
                                     QStringLiteral("Время контакта...")};

// The plot's question before it clears an area (Yes/No, warning icon).
inline const QString plotQuestion = QStringLiteral("Обновить график?");
inline const QString plotTitle = QStringLiteral("График");

}  // namespace so2::messages
