/*
 * Picks the language of the interface and swaps the translators that carry it. ChosenLanguage
 * takes the stored choice or else the desktop's; UseLanguage replaces the translators kept in one
 * shared record and directs the core's text lookup to Qt. TextInLanguage stays outside that record
 * with a translator of its own, so it can be called before UseLanguage and changes nothing
 * installed.
 */
#include "gui/language.h"

#include "gui/desktop_integration.h"
#include "platform/texts.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

namespace tegvald
{

namespace
{

const QString LanguageKey = QStringLiteral("Language");

struct TInstalledTexts {
    TLanguage Language = TLanguage::Swedish;
    // Lets the first UseLanguage through even for Swedish, which Language already says at the
    // start.
    bool Installed = false;
    std::vector<std::unique_ptr<QTranslator>> Translators;
};

// Qt keeps only pointers to installed translators, so this record has to hold them for as long as
// they are in use.
TInstalledTexts& Installed()
{
    static TInstalledTexts installed;
    return installed;
}

// The code of a language in the settings.
QString CodeOf(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("sv");
}

} // namespace

TLanguage LanguageOfDesktop(const QStringList& uiLanguages)
{
    // The first of the two languages in the list decides: "de", "en-US", "sv-SE" gives English,
    // while "de", "fr" falls through to Swedish.
    for (const QString& name : uiLanguages) {
        // "en", "en-US" and "en_GB" are English; "C" and "POSIX" are no language.
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en"))
            return TLanguage::English;
        if (language == QLatin1String("sv"))
            return TLanguage::Swedish;
    }
    return TLanguage::Swedish;
}

TLanguage ChosenLanguage(const QSettings& settings, const QStringList& uiLanguages)
{
    // A missing or unknown code matches neither language and leaves the choice to the desktop.
    const QString stored = settings.value(LanguageKey).toString();
    if (stored == CodeOf(TLanguage::English))
        return TLanguage::English;
    if (stored == CodeOf(TLanguage::Swedish))
        return TLanguage::Swedish;
    return LanguageOfDesktop(uiLanguages);
}

// Only stores the choice; the texts change when UseLanguage is called.
void SaveLanguage(QSettings& settings, TLanguage language)
{
    settings.setValue(LanguageKey, CodeOf(language));
}

void UseLanguage(TLanguage language)
{
    TInstalledTexts& installed = Installed();
    if (installed.Installed && installed.Language == language)
        return;
    // Taken out of the application before clear() destroys them.
    for (const auto& translator : installed.Translators)
        QCoreApplication::removeTranslator(translator.get());
    installed.Translators.clear();
    if (language == TLanguage::English) {
        // Qt's own texts are English already.
        auto program = std::make_unique<QTranslator>();
        if (program->load(QStringLiteral(":/i18n/tegvald_en.qm")))
            installed.Translators.push_back(std::move(program));
    } else {
        installed.Translators = SwedishQtTexts();
    }
    installed.Language = language;
    installed.Installed = true;
    // The core asks here for every text it shows; in Swedish it is asked for nothing but itself.
    SetTextLookup(
        [](const char* context, const char* text) { return QCoreApplication::translate(context, text).toStdString(); });
    // Installing makes Qt send LanguageChange, so the record and the lookup are set to the new
    // language before this.
    for (const auto& translator : installed.Translators)
        QCoreApplication::installTranslator(translator.get());
}

TLanguage CurrentLanguage()
{
    return Installed().Language;
}

QString TextInLanguage(TLanguage language, const char* context, const char* text)
{
    if (language == TLanguage::English) {
        // Loaded at the first English text and then kept; a failed load leaves it null and is not
        // tried again.
        static const std::unique_ptr<QTranslator> english = [] {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(QStringLiteral(":/i18n/tegvald_en.qm")))
                translator.reset();
            return translator;
        }();
        if (english) {
            const QString translated = english->translate(context, text);
            // A text without a translation comes back empty, and the Swedish original is returned
            // instead.
            if (!translated.isEmpty())
                return translated;
        }
    }
    return QString::fromUtf8(text);
}

} // namespace tegvald
