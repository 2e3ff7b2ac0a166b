#pragma once

// The language of the interface: Swedish, the program's own, or English. Swedish is what the texts
// are written in; English comes from the translation compiled into the program. Qt's own dialogs
// follow the same choice.

#include <QStringList>

class QSettings;

namespace tegvald
{

enum class TLanguage { Swedish, English };

// The language the desktop prefers: English when English comes before Swedish among its user
// interface languages (as QLocale::uiLanguages() lists them, "en-US", "sv_SE", "de"), else Swedish.
TLanguage LanguageOfDesktop(const QStringList& uiLanguages);
// The language last chosen in the menu, when one was; otherwise the desktop's.
TLanguage ChosenLanguage(const QSettings& settings, const QStringList& uiLanguages);
void SaveLanguage(QSettings& settings, TLanguage language);

// Shows the program, Qt's dialogs and the core's texts in the language from now on; every open
// window is told with a LanguageChange event. Needs the application object.
void UseLanguage(TLanguage language);
TLanguage CurrentLanguage();

// A text of the program in the language, without an application object: the command line speaks
// before the program knows whether it will open a window. The text must be marked with
// QT_TRANSLATE_NOOP under the same context.
QString TextInLanguage(TLanguage language, const char* context, const char* text);

} // namespace tegvald
