#include "server/api/StoredBytes.h"

#include <QRandomGenerator>

#include <charconv>

namespace velkora::server {
namespace {

/// A mark is this character, the reply's key, the number of its bytes, and the character again. The character is
/// written as it is, so a mark comes to the writer whole, and a text of a user that looks like one lacks the key.
constexpr char cMarkEdge = '\x7f';
constexpr std::size_t cLongestMark = 48;
constexpr int cLineLength = 76;
/// Whole lines of Base64 at a time.
constexpr int cBytesPerRead = cLineLength / 4 * 3 * 1024;
constexpr std::size_t cOutputBlock = 64 << 10;

/// Appends the bytes in Base64, each line but the first after a line break. Each piece but the last is of whole lines.
void AppendBase64(std::string& aText, const QByteArray& aBytes, bool aIsFirst)
{
    const QByteArray lEncoded = aBytes.toBase64();
    for (qsizetype lStart = 0; lStart < lEncoded.size(); lStart += cLineLength) {
        if (!aIsFirst || lStart > 0)
            aText += "\r\n";
        aText.append(lEncoded.constData() + lStart,
                     static_cast<std::size_t>(std::min<qsizetype>(cLineLength, lEncoded.size() - lStart)));
    }
}

/// Passes the reply on in blocks, and each mark of its own as the bytes that it stands for.
class tMarkWriter : public pugi::xml_writer {
public:
    tMarkWriter(const std::string& aKey, const std::vector<tStoredBytes>& aBytes, tStore& aStore,
                const std::function<bool(std::string_view)>& aOutput)
        : fKey(aKey)
        , fBytes(aBytes)
        , fStore(aStore)
        , fOutput(aOutput)
    {
        fBlock.reserve(cOutputBlock + cLineLength * 1024 + 4096);
    }

    void write(const void* aData, std::size_t aSize) override
    {
        std::string_view lText(static_cast<const char*>(aData), aSize);
        while (!lText.empty() && fIsWhole) {
            if (!fMark.empty()) {
                const std::size_t lEnd = lText.find(cMarkEdge);
                const std::size_t lTaken = std::min(lEnd == std::string_view::npos ? lText.size() : lEnd + 1,
                                                    cLongestMark + 1 - std::min(cLongestMark, fMark.size()));
                fMark.append(lText.substr(0, lTaken));
                lText.remove_prefix(lTaken);
                if (fMark.size() > 1 && fMark.back() == cMarkEdge)
                    EndMark();
                else if (fMark.size() > cLongestMark)
                    PassMarkOn();
                continue;
            }
            const std::size_t lEdge = lText.find(cMarkEdge);
            Pass(lText.substr(0, lEdge));
            if (lEdge == std::string_view::npos)
                break;
            fMark = cMarkEdge;
            lText.remove_prefix(lEdge + 1);
        }
    }

    /// False where the output or the store failed.
    bool Finish()
    {
        PassMarkOn();
        return Flush() && fIsWhole;
    }

private:
    void Pass(std::string_view aText)
    {
        fBlock.append(aText);
        if (fBlock.size() >= cOutputBlock)
            Flush();
    }

    bool Flush()
    {
        if (fIsWhole && !fBlock.empty())
            fIsWhole = fOutput(fBlock);
        fBlock.clear();
        return fIsWhole;
    }

    void PassMarkOn()
    {
        const std::string lMark = std::move(fMark);
        fMark.clear();
        Pass(lMark);
    }

    void EndMark()
    {
        const std::string_view lInside = std::string_view(fMark).substr(1, fMark.size() - 2);
        std::size_t lIndex = 0;
        if (!lInside.starts_with(fKey)
            || std::from_chars(lInside.data() + fKey.size(), lInside.data() + lInside.size(), lIndex).ptr
                   != lInside.data() + lInside.size()
            || lIndex >= fBytes.size()) {
            // A text of a user that ends in the edge: the edge that ended it may begin a mark.
            fMark.pop_back();
            PassMarkOn();
            fMark = cMarkEdge;
            return;
        }
        fMark.clear();
        const tStoredBytes& lBytes = fBytes[lIndex];
        tSQLite3BlobHandler lBlob = fStore.ReadBlob(lBytes.Table, lBytes.Column, lBytes.Row);
        const int lSize = lBlob.Bytes();
        for (int lAt = 0; lAt < lSize && fIsWhole; lAt += cBytesPerRead) {
            AppendBase64(fBlock, lBlob.Read(std::min(cBytesPerRead, lSize - lAt), lAt), lAt == 0);
            if (fBlock.size() >= cOutputBlock)
                Flush();
        }
    }

    const std::string& fKey;
    const std::vector<tStoredBytes>& fBytes;
    tStore& fStore;
    const std::function<bool(std::string_view)>& fOutput;
    std::string fBlock;
    std::string fMark;
    bool fIsWhole = true;
};

} // namespace

std::int64_t Base64Size(std::int64_t aBytes)
{
    const std::int64_t lText = (aBytes + 2) / 3 * 4;
    return lText + (lText > 0 ? (lText - 1) / cLineLength * 2 : 0);
}

tStoredBytesOfReply::tStoredBytesOfReply()
    : fKey(QByteArray::number(QRandomGenerator::system()->generate64(), 36).toStdString() + ':')
{
}

std::string tStoredBytesOfReply::Mark(const tStoredBytes& aBytes)
{
    const std::string lMark = cMarkEdge + fKey + std::to_string(fBytes.size()) + cMarkEdge;
    fBytes.push_back(aBytes);
    fGrowth += Base64Size(aBytes.Size) - static_cast<std::int64_t>(lMark.size());
    return lMark;
}

bool tStoredBytesOfReply::Write(pugi::xml_node aNode, tStore& aStore, std::string_view aDeclaration,
                                const std::function<bool(std::string_view)>& aOutput) const
{
    tMarkWriter lWriter(fKey, fBytes, aStore, aOutput);
    lWriter.write(aDeclaration.data(), aDeclaration.size());
    aNode.print(lWriter, "", pugi::format_raw, pugi::encoding_utf8);
    return lWriter.Finish();
}

} // namespace velkora::server
