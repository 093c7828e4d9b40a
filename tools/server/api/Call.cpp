/*
 * Holds what the commands share: permission checks and lookups bound to the caller's account, the
 * time stamps of a call, the reading of request fields and the building of reply nodes. Input that
 * fails a check ends in a thrown tRefusal, so a command can use a returned value without testing
 * it. ReadHead works on raw bytes instead: it finds the end of the root's start tag with
 * EndOfMarkup and has only that tag parsed.
 */
#include "server/api/Call.h"

#include "foundation/streams/Base64.h"

#include <sstream>

namespace velkora::server {

using enum tErrorCode;

void tCall::Require(bool aIsAllowed) const
{
    if (!aIsAllowed)
        throw tRefusal{NotAuthorized, "Not allowed"};
}

tUser tCall::ReachUser(const QString& aName) const
{
    const QString lName = aName.toLower();
    // Callers always reach themselves, whatever their role and without a query. The name is
    // lowered first, so this relies on Caller.Name being in lower case.
    if (lName == Caller.Name)
        return Caller;
    // Comes before the query, so a student gets the same refusal whether or not the other name
    // exists.
    Require(IsTeacher());
    auto lRow = Store.Query("SELECT id, role FROM users WHERE account = ? AND name = ?", Account, lName);
    if (!lRow.NextRow())
        throw tRefusal{UserNotExists, "No such user", aName};
    const tUser lUser{lRow.ColumnInt64(0), static_cast<tRole>(lRow.ColumnInt(1)), lName};
    // The other role must be strictly lower, so a teacher cannot reach another teacher.
    // Administrators are exempt and may reach each other.
    Require(lUser.Role < Caller.Role || Caller.Role == tRole::Administrator);
    return lUser;
}

std::int64_t tCall::ChangeTime() const
{
    // Taken once per call, so that everything the command stamps carries the same time and
    // ReplyTime can name it.
    if (!TakenChangeTime)
        TakenChangeTime = Store.ChangeTime();
    return *TakenChangeTime;
}

std::int64_t tCall::ReplyTime() const
{
    if (TakenChangeTime)
        return *TakenChangeTime;
    return EarlyEndTime.value_or(ReadingTime);
}

std::int64_t tCall::FindClass(std::int64_t aClassID) const
{
    if (!Store.Number("SELECT 1 FROM classes WHERE account = ? AND id = ?", Account, aClassID))
        throw tRefusal{ClassNotFound, "No such class"};
    return aClassID;
}

namespace {

/// Where the markup that opens at `aAt` ends: past its closing ">", or -1 when it does not end within the text. Quoted
/// text, and a document type's internal subset in brackets, may hold a ">" of their own.
qsizetype EndOfMarkup(QByteArrayView aText, qsizetype aAt)
{
    // Processing instructions and comments are handled before the general scan, because quotes and
    // brackets have no meaning inside them.
    if (aText.sliced(aAt).startsWith("<?")) {
        const qsizetype lEnd = aText.indexOf("?>", aAt);
        return lEnd < 0 ? -1 : lEnd + 2;
    }
    if (aText.sliced(aAt).startsWith("<!--")) {
        // The search starts after the four opening characters, so the dashes of "<!--" cannot
        // count as part of the closing "-->".
        const qsizetype lEnd = aText.indexOf("-->", aAt + 4);
        return lEnd < 0 ? -1 : lEnd + 3;
    }
    char lQuote = 0;
    int lBrackets = 0;
    // A ">" counts only outside quotes and brackets. In <a b=">"> the one at index 6 is quoted, so
    // the scan goes on to index 8 and returns 9.
    for (qsizetype lEnd = aAt + 1; lEnd < aText.size(); ++lEnd) {
        const char lByte = aText[lEnd];
        if (lQuote)
            lQuote = lByte == lQuote ? 0 : lQuote;
        else if (lByte == '"' || lByte == '\'')
            lQuote = lByte;
        else if (lBrackets > 0 && aText.sliced(lEnd).startsWith("<!--")) {
            // A comment inside the brackets may hold an unpaired quote or bracket, which would
            // upset the scan, so it is skipped whole. Adding 2 lands on its ">", and the loop's
            // increment steps past that.
            lEnd = aText.indexOf("-->", lEnd + 4);
            if (lEnd < 0)
                return -1;
            lEnd += 2;
        } else if (lByte == '[')
            ++lBrackets;
        else if (lByte == ']')
            lBrackets = std::max(lBrackets - 1, 0);
        else if (lByte == '>' && lBrackets == 0)
            return lEnd + 1;
    }
    return -1;
}

} // namespace

void ReadHead(QByteArrayView aRequest, pugi::xml_document& aHead)
{
    // A view that copies nothing. Everything below looks only at this part, so a longer request is
    // never scanned beyond it.
    const QByteArrayView lText = aRequest.first(std::min(aRequest.size(), cLongestHead));
    // If the request was cut to the limit, the tag may merely lie too far in, so the message says
    // that instead of calling the XML malformed.
    const auto lUnreadable = [&] {
        return aRequest.size() > cLongestHead ? tRefusal{BadRequest, "The request's start tag does not stand within "
                                                                     "its first 64 KiB"}
                                              : tRefusal{BadRequest, "The request is not well-formed XML"};
    };
    // The declaration, comments and a document type may stand before the root element.
    qsizetype lAt = lText.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Each round skips white space and one piece of markup before the root. It ends at anything
    // else, including the end of the text, where the check below refuses.
    for (;;) {
        while (lAt < lText.size() && std::isspace(static_cast<unsigned char>(lText[lAt])))
            ++lAt;
        const QByteArrayView lRest = lText.sliced(lAt);
        if (!lRest.startsWith("<?") && !lRest.startsWith("<!"))
            break;
        lAt = EndOfMarkup(lText, lAt);
        if (lAt < 0)
            throw lUnreadable();
    }
    // The bound is tested first because the character after "<" is read too. Requiring a letter
    // there rules out a closing tag.
    if (lAt + 1 >= lText.size() || lText[lAt] != '<' || !std::isalpha(static_cast<unsigned char>(lText[lAt + 1])))
        throw lUnreadable();
    const qsizetype lEnd = EndOfMarkup(lText, lAt);
    if (lEnd < 0)
        throw lUnreadable();
    // Takes the tag without its ">" and closes it as an empty element: <request a="1"> becomes
    // <request a="1"/>, while <request/> comes out unchanged. The parser thus gets a complete
    // document without the request's content.
    QByteArray lTag = lText.sliced(lAt, lEnd - 1 - lAt).toByteArray();
    if (!lTag.endsWith('/'))
        lTag += '/';
    lTag += '>';
    if (!aHead.load_buffer(lTag.constData(), lTag.size(), pugi::parse_default, pugi::encoding_utf8)
        || !aHead.first_child())
        throw tRefusal{BadRequest, "The request is not well-formed XML"};
    RequiredChild(aHead, "request");
}

pugi::xml_node RequiredChild(pugi::xml_node aParent, const char* aName)
{
    if (const pugi::xml_node lChild = aParent.child(aName))
        return lChild;
    throw tRefusal{BadRequest, QString("The element %1 is missing").arg(aName)};
}

void RequireFieldSize(qsizetype aSize, const char* aName, std::size_t aLargest)
{
    // The size is signed and the limit unsigned; cmp_greater compares their true values. A field
    // of exactly the limit passes.
    if (std::cmp_greater(aSize, aLargest))
        throw tRefusal{BadRequest, QString("The field %1 holds more than %2 MiB").arg(aName).arg(aLargest >> 20)};
}

QString TextOf(pugi::xml_node aParent, const char* aName)
{
    // A missing child reads as empty text, not as null, so strlen is valid. The size is that of
    // the untrimmed UTF-8 bytes, checked before they are converted.
    const char* lText = aParent.child_value(aName);
    RequireFieldSize(static_cast<qsizetype>(std::strlen(lText)), aName);
    return QString(lText).trimmed();
}

QString RequiredText(pugi::xml_node aParent, const char* aName)
{
    if (QString lText = TextOf(aParent, aName); !lText.isEmpty())
        return lText;
    throw tRefusal{BadRequest, QString("The element %1 is missing or empty").arg(aName)};
}

std::int64_t ToNumber(const QString& aText)
{
    bool lIsNumber = false;
    // Empty text, trailing characters and values outside 64 bits all fail the conversion and are
    // refused.
    if (const std::int64_t lNumber = aText.toLongLong(&lIsNumber); lIsNumber)
        return lNumber;
    throw tRefusal{BadRequest, "A number is malformed"};
}

std::int64_t RequiredNumber(pugi::xml_node aParent, const char* aName)
{
    return ToNumber(RequiredText(aParent, aName));
}

std::optional<std::int64_t> OptionalNumber(pugi::xml_node aParent, const char* aName)
{
    const QString lText = TextOf(aParent, aName);
    // Only empty text counts as none. Text that is no number is still refused.
    return lText.isEmpty() ? std::nullopt : std::optional(ToNumber(lText));
}

QByteArray RequiredBytes(pugi::xml_node aParent, const char* aName, std::size_t aLargest)
{
    // Base64 may be broken into lines. simplified() turns each run of white space into one space,
    // which replace() then removes, since the strict decoding below would fail on it.
    const QByteArray lBase64 = QByteArray(aParent.child_value(aName)).simplified().replace(' ', "");
    // Data that decodes to nothing is refused like invalid Base64, so callers never get an empty
    // array.
    if (auto lResult = QByteArray::fromBase64Encoding(lBase64, QByteArray::AbortOnBase64DecodingErrors);
        lResult && !lResult.decoded.isEmpty()) {
        // The limit applies to the decoded bytes, not to the longer Base64 text.
        RequireFieldSize(lResult.decoded.size(), aName, aLargest);
        return lResult.decoded;
    }
    throw tRefusal{BadRequest, QString("The element %1 holds no Base64").arg(aName)};
}

pugi::xml_node AddText(pugi::xml_node aParent, const char* aName, const QString& aText)
{
    pugi::xml_node lChild = aParent.append_child(aName);
    lChild.text() = aText.toUtf8().constData();
    return lChild;
}

pugi::xml_node AddNumber(pugi::xml_node aParent, const char* aName, std::int64_t aNumber)
{
    return AddText(aParent, aName, QString::number(aNumber));
}

void AddBytes(pugi::xml_node aParent, const char* aName, const QByteArray& aBytes)
{
    AddText(aParent, aName, BytesToBase64(aBytes));
}

void AddStoredBytes(const tCall& aCall, pugi::xml_node aParent, const char* aName, const tStoredBytes& aBytes)
{
    // Empty data is written directly, with neither a mark nor a blob read. Otherwise the element
    // gets the text that Mark returns if the call has StoredBytes, and the encoded bytes
    // themselves if not.
    if (aBytes.Size == 0)
        AddBytes(aParent, aName, {});
    else if (aCall.StoredBytes)
        aParent.append_child(aName).text() = aCall.StoredBytes->Mark(aBytes).c_str();
    else
        AddBytes(aParent, aName,
                 aCall.Store.ReadBlob(aBytes.Table, aBytes.Column, aBytes.Row).Read(static_cast<int>(aBytes.Size)));
}

void SetAttribute(pugi::xml_node aNode, const char* aName, const QString& aValue)
{
    aNode.append_attribute(aName) = aValue.toUtf8().constData();
}

QByteArray ToBytes(pugi::xml_node aNode)
{
    std::ostringstream lStream;
    aNode.print(lStream, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(lStream.str());
}

} // namespace velkora::server
