#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <variant>

namespace velkora {

/// One argument of a format. Booleans and enumerations count as integers.
struct tFormatArgument {
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> tFormatArgument(T aValue)
        : Value(static_cast<std::int64_t>(aValue))
        , IsUnsigned(std::is_unsigned_v<T>)
        , IsWide(sizeof(T) > sizeof(std::int32_t))
    {
    }
    tFormatArgument(double aValue);
    tFormatArgument(const QString& aText);
    tFormatArgument(const char* aUtf8);
    tFormatArgument(QChar aCharacter);
    tFormatArgument(const void* aAddress);

    std::variant<std::int64_t, double, QString, const void*> Value;
    bool IsUnsigned = false;
    bool IsWide = false;
};

using tFormatArguments = std::initializer_list<tFormatArgument>;

/// Whose decimal and thousands separators a format uses.
enum class tNumberStyle : std::uint8_t { nsLocale, nsInvariant };

/// What `OSFormat` and `OSFormatInvariant` have in common.
QString FormatList(const QString& aFormat, tFormatArguments aArguments, tNumberStyle aStyle = tNumberStyle::nsLocale);

/// Fills the places `%[index:][-][0][width][.precision]type` of a format; `%%` is a percent sign.
///
///     s     a text, cut to the precision
///     d u x an integer: signed, unsigned, upper-case hexadecimal; zero-filled to the precision
///     f n   a number with `precision` decimals (2 if not given); n groups the thousands
///     p     an address
///
/// Never throws, because formats come from language files too: a bad format or a missing or ill-typed argument is
/// logged, and the result is the format itself. Separators are the user's.
template <class... tArguments>
QString OSFormat(const QString& aFormat, const tArguments&... aArguments)
{
    return FormatList(aFormat, {tFormatArgument(aArguments)...});
}

/// `OSFormat` with a decimal point in every locale, for whatever is stored or sent.
template <class... tArguments>
QString OSFormatInvariant(const QString& aFormat, const tArguments&... aArguments)
{
    return FormatList(aFormat, {tFormatArgument(aArguments)...}, tNumberStyle::nsInvariant);
}

} // namespace velkora
