#pragma once

#include "Translator.h"

#include <memory>

namespace Vestiq::Utils
{
    // The file of folder `dir` named prefix + language code + ".txt" that serves `language`:
    // its own file, else the first of its region files ("values-pt_PT.txt" for "pt"), else the
    // English file; empty when none fits. Names are compared without regard to case.
    QString translationFilePath(const QString& dir, const QString& prefix, const QString& language);

    // A translator over the file that serves the system's language, or none when no file fits.
    std::unique_ptr<Translator> createTranslator(const QString& dir, const QString& prefix);
}
