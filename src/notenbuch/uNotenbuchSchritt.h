#pragma once

#include "uFachwerte.h"
#include "uNoten.h"

#include <QUndoCommand>
#include <optional>
#include <vector>

class TFach;
class TNotenbuch;

// One change of the grade book as the values before and after: course choices, the header
// or both. Undo puts back exactly what was there.
class TNotenbuchSchritt : public QUndoCommand {
public:
    struct TFachAenderung {
        TFach *Fach;
        TFachwerte Vorher;
        TFachwerte Nachher;
    };
    struct THeaderAenderung {
        TNotenHeader Vorher;
        TNotenHeader Nachher;
    };

    TNotenbuchSchritt(TNotenbuch &aBuch, const QString &aText, std::vector<TFachAenderung> aFaecher,
                      std::optional<THeaderAenderung> aHeader = {});

    void undo() override;
    void redo() override;

private:
    void Setzen(bool aNachher);

    TNotenbuch &FBuch;
    std::vector<TFachAenderung> FFaecher;
    std::optional<THeaderAenderung> FHeader;
};
