#include <marlo/http/HttpTextDecode.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Decoder = std::function<std::string(const std::string&)>;

struct Case {
    const char* decoder;
    std::string text;
    std::string decoded;
};

Decoder decoderNamed(const std::string& name)
{
    if (name == "xml")
        return marlo::http::ReplaceXmlCodes;
    if (name == "html")
        return marlo::http::ReplaceHtmlCodes;
    if (name == "slash")
        return marlo::http::ReplaceSlashEscaping;
    if (name == "hexslash")
        return marlo::http::ReplaceHexSlashCodes;
    if (name == "hexhtml")
        return marlo::http::ReplaceHexHtmlCodes;
    if (name == "u4")
        return marlo::http::ReplaceUCodes4;
    return marlo::http::ReplaceHtmlSpecialChars;
}

TEST(TextDecode, Decoders)
{
    const Case cases[] = {
        {"xml", "&lt;b&gt; &AMP; &Quot;", "<b> & \""},
        {"xml", "&Eth;", "Eth"},
        {"xml", "&ETH;&eth;&OElig;", "\xC3\x90\xC3\xB0\xC5\x92"},
        {"xml", "&apos; &hellip;", "apos hellip"},
        {"xml", "&nbsp;&shy;&euro;&lsquo;", "\xC2\xA0\xC2\xAD\xE2\x82\xAC\xE2\x80\x98"},
        {"xml", "&amp &1;", "&amp &1;"},
        {"html", "&#65;&#66;", "AB"},
        {"html", "&#55357;", "&#55357;"},  // a lone surrogate decodes to nothing
        {"html", "x&#55357;", "x"},
        {"html", "&#1234567890123456789012345;", "1234567890123456789012345"},
        {"html", "&#4294967357;", "&#4294967357;"},  // beyond 32 bits does not wrap onto "="
        {"html", "&#233;", "\xC3\xA9"},
        {"slash", R"(a\/b)", "a/b"},
        {"slash", R"(a\\b \"q\")", R"(a\b "q")"},
        {"slash", R"(1\n2)", "1\n2"},
        {"slash", R"(\t\u)", R"(\t\u)"},
        {"hexslash", R"(\x41)", "A"},
        {"hexslash", R"(\xe9)", "\xC3\xA9"},
        {"hexslash", R"(\x4)", R"(\x4)"},
        {"hexhtml", "&#x41;&#0x42;", "AB"},
        {"hexhtml", "&#xD83D;&#xDE00;", "\xF0\x9F\x98\x80"},
        {"u4", R"(\u0041\u00e9)", "A\xC3\xA9"},
        {"special", "&amp;#65;", "&#65;"},
        {"special", "&#x26;lt; &#60; &lt;", "< < <"},
        {"special", "", ""},
        {"xml", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.decoder) + ": " + c.text);
        EXPECT_EQ(decoderNamed(c.decoder)(c.text), c.decoded);
    }
}

}  // namespace
