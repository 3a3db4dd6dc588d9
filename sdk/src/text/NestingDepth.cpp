#include <marlo/NestingDepth.h>

namespace marlo {

namespace {

// Position just past the first occurrence of terminator at or after from;
// the end of the text when there is none.
std::size_t skipPast(std::string_view text, std::size_t from, std::string_view terminator)
{
    const std::size_t found = text.find(terminator, from);
    return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// Past the '>' that ends a tag opened before from, stepping over quoted
// attribute values; whether the tag closed itself ("/>").
std::size_t skipTag(std::string_view text, std::size_t from, bool& selfClosing)
{
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    selfClosing = false;
    return text.size();
}

// Past a declaration such as <!DOCTYPE ...>, whose internal subset in square
// brackets may hold further declarations, comments and quoted texts.
std::size_t skipDeclaration(std::string_view text, std::size_t from)
{
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->") - 1;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

bool xmlNestingWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        i = text.find('<', i);
        if (i == std::string_view::npos)
            break;
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = skipPast(text, i + 2, "?>");
        } else if (text.compare(i, 2, "<!") == 0) {
            i = skipDeclaration(text, i + 2);
        } else if (text.compare(i, 2, "</") == 0) {
            bool selfClosing = false;
            i = skipTag(text, i + 2, selfClosing);
            if (depth > 0)
                --depth;
        } else {
            // An element, even an empty one, stands one level below its parent.
            bool selfClosing = false;
            i = skipTag(text, i + 1, selfClosing);
            if (depth + 1 > maxDepth)
                return false;
            if (!selfClosing)
                ++depth;
        }
    }
    return true;
}

bool jsonNestingWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace marlo
