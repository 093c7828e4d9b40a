/*
 * Checks the HTML helpers against exact strings: font elements turned into divisions, markup
 * reduced to plain text, line breaks turned into tags, comments removed, messages assembled.
 */
#include "foundation/texts/Html.h"

namespace velkora {
namespace {

TEST(Html, FontElementsBecomeDivisions)
{
    // The break directly after the first closing tag is swallowed, while the last one, after a
    // space, stays.
    EXPECT_EQ(tHtml::FontToDiv(R"(<FONT Size="12" color="#FF0000">Loud</FONT><BR/>then <font >50%</font> <br>)"),
              R"(<div style="color: #ff0000; font-size:12px; ">Loud</div>then <div style="">50%</div> <br>)");
    // Without a closing tag the element must come back untouched.
    EXPECT_EQ(tHtml::FontToDiv(R"(<font size="9">never closed)"), R"(<font size="9">never closed)");
}

TEST(Html, ConvertsToAndFromPlainText)
{
    EXPECT_EQ(tHtml::ToText("a<BR>b<br />c<b\n>d</b></P>1 < 2"), "a\nb\ncd\n\n1 < 2");
    EXPECT_EQ(tHtml::LinebreaksToBR("a\r\nb\rc\n"), "a<br>b<br>c<br>");
    EXPECT_EQ(tHtml::RemoveComments("<!-- a --><!--\n-->text<!-- b -->!"), "text!");
}

TEST(Html, MessageIsHeadingTextAndThenDetail)
{
    EXPECT_EQ(tHtml::FormatMessage("Update", "Ready"), "<h2>Update</h2>Ready");
    EXPECT_EQ(tHtml::FormatMessage("Update", "Ready", "News"),
              R"(<h2>Update</h2>Ready<p style="margin-top: 12pt;">News</p>)");
}

} // namespace
} // namespace velkora
