/*
 * Turns a format and its type-erased arguments into text in a single pass from left to right. The
 * pass copies plain text, parses each place into a small record, converts the argument that is due
 * and then pads the result. The unread remainder of the format and the number of the next argument
 * are the state that the parsing steps share, so their order follows the grammar of a place. Any
 * error is thrown as a `tException` and caught in `FormatList`, which discards the partial result.
 */
#include "foundation/core/Format.h"

#include "foundation/core/Exception.h"
#include "foundation/messages/Messages.h"

#include <QLocale>

#include <optional>

namespace velkora {

namespace {

constexpr int cDefaultDecimals = 2;
constexpr int cHexadecimal = 16;
/// Keeps a damaged language file from asking for a gigabyte of blanks.
constexpr int cLargestWidth = 1000;

struct tPlace {
    bool LeftAligned = false;
    bool ZeroFilled = false;
    int Width = 0;
    std::optional<int> Precision;
    char Type = 0;
};

/// One pass over a format. Throws at the first thing that is wrong with it.
class tFormatter {
public:
    tFormatter(const QString& aFormat, tFormatArguments aArguments, tNumberStyle aStyle)
        : fFormat(aFormat)
        , fRest(aFormat)
        , fArguments(aArguments)
        , fStyle(aStyle)
    {
    }

    QString Run()
    {
        QString lResult;
        for (auto lAt = fRest.indexOf(u'%'); lAt >= 0; lAt = fRest.indexOf(u'%')) {
            lResult += fRest.first(lAt);
            // Steps past the percent sign before anything is parsed, so each round shortens the
            // rest and the loop ends.
            fRest = fRest.sliced(lAt + 1);
            lResult += Take(u'%') ? QStringLiteral("%") : Fill(TakePlace());
        }
        return lResult += fRest;
    }

private:
    [[noreturn]] void Reject(const char* aReason) const { throw tException(aReason + (" in \"" + fFormat + '"')); }

    bool Take(QChar aCharacter)
    {
        if (!fRest.startsWith(aCharacter))
            return false;
        fRest = fRest.sliced(1);
        return true;
    }

    // Answers 0 where there are no digits, so an absent width means no padding and "%.f" means no
    // decimals.
    int TakeNumber()
    {
        int lNumber = 0;
        for (; !fRest.isEmpty() && fRest.front().isDigit(); fRest = fRest.sliced(1)) {
            lNumber = lNumber * 10 + fRest.front().digitValue();
            // Tested after each digit, so the number can't overflow: it is at most 1000 * 10 + 9
            // here. The limit holds for indexes and precisions as well as widths.
            if (lNumber > cLargestWidth)
                Reject("Number too large");
        }
        return lNumber;
    }

    /// Later places without an index go on from this one.
    void TakeIndex()
    {
        // Digits are an index only if a colon follows. In "%5d" the 5 is read, no colon is found,
        // and the rest is put back so that the 5 is read again as the width.
        const QStringView lStart = fRest;
        const int lIndex = TakeNumber();
        if (Take(u':'))
            fNextArgument = lIndex;
        else
            fRest = lStart;
    }

    tPlace TakePlace()
    {
        TakeIndex();
        tPlace lPlace;
        lPlace.LeftAligned = Take(u'-');
        // The zero is taken even when left alignment cancels its effect; "%-05d" still has the
        // width 5, filled with blanks on the right.
        lPlace.ZeroFilled = Take(u'0') && !lPlace.LeftAligned;
        lPlace.Width = TakeNumber();
        if (Take(u'.'))
            lPlace.Precision = TakeNumber();
        if (fRest.isEmpty())
            Reject("Unfinished place");
        // Types are accepted in either case. A character outside Latin-1 becomes 0 and is rejected
        // as an unknown type.
        lPlace.Type = fRest.front().toLower().toLatin1();
        fRest = fRest.sliced(1);
        return lPlace;
    }

    QString Fill(const tPlace& aPlace)
    {
        if (fNextArgument >= fArguments.size())
            Reject("Missing argument");
        // Indexes count from 0, and the counter moves on after use: "%1:s %s" takes the second
        // argument and then the third.
        const QString lText = Convert(aPlace, fArguments.begin()[fNextArgument++]);
        return aPlace.LeftAligned ? lText.leftJustified(aPlace.Width) : lText.rightJustified(aPlace.Width);
    }

    QString Convert(const tPlace& aPlace, const tFormatArgument& aArgument) const
    {
        switch (aPlace.Type) {
        // A negative length makes `left` answer the whole text.
        case 's': return ValueOf<QString>(aArgument).left(aPlace.Precision.value_or(-1));
        case 'd':
        case 'u':
        case 'x': return IntegerText(aPlace, aArgument);
        case 'f':
        case 'n': return FixedText(aPlace, aArgument);
        case 'p': return AddressText(ValueOf<const void*>(aArgument));
        default: Reject("Unknown type");
        }
    }

    template <class T>
    const T& ValueOf(const tFormatArgument& aArgument) const
    {
        const T* lValue = std::get_if<T>(&aArgument.Value);
        if (!lValue)
            Reject("Argument of the wrong type");
        return *lValue;
    }

    QString IntegerText(const tPlace& aPlace, const tFormatArgument& aArgument) const
    {
        const auto lValue = ValueOf<std::int64_t>(aArgument);
        const bool lIsNegative = aPlace.Type == 'd' && !aArgument.IsUnsigned && lValue < 0;
        // Negating as unsigned is defined even for the lowest 64-bit value, whose magnitude no
        // signed integer holds.
        auto lMagnitude = static_cast<std::uint64_t>(lValue);
        // Narrow arguments were sign-extended when stored. Cutting them back to 32 bits makes an
        // `int` of -1 print as FFFFFFFF with x, not as sixteen digits.
        if (lIsNegative)
            lMagnitude = -lMagnitude;
        else if (!aArgument.IsWide)
            lMagnitude = static_cast<std::uint32_t>(lMagnitude);

        const QString lSign = lIsNegative ? QStringLiteral("-") : QString();
        const QString lDigits = QString::number(lMagnitude, aPlace.Type == 'x' ? cHexadecimal : 10).toUpper();
        // Zeros go between sign and digits, so the sign uses up one place of the width: -42 with
        // "%05d" gets four digits and becomes "-0042". A given precision takes precedence over
        // zero filling.
        const auto lLeastDigits = aPlace.Precision.value_or(aPlace.ZeroFilled ? aPlace.Width - lSign.size() : 0);
        return lSign + lDigits.rightJustified(lLeastDigits, u'0');
    }

    QString FixedText(const tPlace& aPlace, const tFormatArgument& aArgument) const
    {
        // Integers are welcome here too, so a whole number can be passed for f or n without a
        // cast.
        const auto* lInteger = std::get_if<std::int64_t>(&aArgument.Value);
        const double lValue = lInteger ? static_cast<double>(*lInteger) : ValueOf<double>(aArgument);
        QLocale lLocale = fStyle == tNumberStyle::nsInvariant ? QLocale::c() : QLocale();
        // Set for both types, because a locale brings options of its own. In the invariant style
        // 1234.5 becomes "1,234.50" with n and "1234.50" with f.
        lLocale.setNumberOptions(aPlace.Type == 'n' ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
        return lLocale.toString(lValue, 'f', aPlace.Precision.value_or(cDefaultDecimals));
    }

    static QString AddressText(const void* aAddress)
    {
        const QString lDigits = QString::number(reinterpret_cast<quintptr>(aAddress), cHexadecimal).toUpper();
        // Two digits for each byte of a pointer, so 16 on a 64-bit platform.
        return lDigits.rightJustified(2 * sizeof aAddress, u'0');
    }

    // A reference, and `fRest` is a view into the same text, so the formatter must not outlive the
    // format it was given.
    const QString& fFormat;
    QStringView fRest;
    tFormatArguments fArguments;
    tNumberStyle fStyle;
    std::size_t fNextArgument = 0;
};

} // namespace

tFormatArgument::tFormatArgument(double aValue)
    : Value(aValue)
{
}

tFormatArgument::tFormatArgument(const QString& aText)
    : Value(aText)
{
}

tFormatArgument::tFormatArgument(const char* aUtf8)
    : Value(QString(aUtf8))
{
}

tFormatArgument::tFormatArgument(QChar aCharacter)
    : Value(QString(aCharacter))
{
}

tFormatArgument::tFormatArgument(const void* aAddress)
    : Value(aAddress)
{
}

QString FormatList(const QString& aFormat, tFormatArguments aArguments, tNumberStyle aStyle)
{
    try {
        return tFormatter(aFormat, aArguments, aStyle).Run();
    } catch (const tException& lException) {
        OSShowMessage("OSFormat", lException);
        return aFormat;
    }
}

} // namespace velkora
