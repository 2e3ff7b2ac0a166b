#pragma once

// The program's texts are written in Swedish where they are used. The front end may install a
// lookup that gives each in the language the user chose; without one, every text is shown as it is
// written, so the core and its tests speak Swedish.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the translation tools and leaves it as it is. Written as Qt writes it, so that a
// front-end file that sees both definitions sees the same macro twice.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tegvald
{

// The shown text for a context and a Swedish text; an empty answer means "as it is written".
using TTextLookup = std::function<std::string(const char* context, const char* text)>;

// Installed once at start-up by the front end; an empty lookup puts the written texts back.
void SetTextLookup(TTextLookup lookup);

// The text in the chosen language. The text must be one marked with QT_TRANSLATE_NOOP under the
// same context, or no translation can be found for it.
std::string Translated(const char* context, const char* text);
inline std::string Translated(const char* context, std::string_view text)
{
    return Translated(context, std::string(text).c_str());
}

// A translated text with "%1", "%2", … replaced by the values, so that a translation may put them
// where its language wants them.
std::string FilledIn(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace tegvald
