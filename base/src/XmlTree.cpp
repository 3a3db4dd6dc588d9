#include <base/XmlTree.h>

#include <QXmlStreamReader>

namespace Base::Xml {

class TreeBuilder {
public:
    static Document build(QXmlStreamReader& reader, BlankText blank)
    {
        reader.setNamespaceProcessing(false);
        // An entity may stand for no more text than its reference takes.
        reader.setEntityExpansionLimit(0);

        Document document;
        // The open elements, innermost last. Only the innermost one gets
        // children, so the pointers to the outer ones stay valid.
        std::vector<Node*> open;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (open.size() >= static_cast<std::size_t>(maxDepth)) {
                    reader.raiseError(QStringLiteral("nested deeper than %1 levels").arg(maxDepth));
                    break;
                }
                Node element(Node::Kind::Element, reader.qualifiedName().toString());
                const QXmlStreamAttributes attributes = reader.attributes();
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (!attribute.isDefault())
                        element.m_attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
                }
                if (open.empty()) {
                    document.root.emplace(std::move(element));
                    open.push_back(&*document.root);
                } else {
                    open.back()->m_children.push_back(std::move(element));
                    open.push_back(&open.back()->m_children.back());
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (open.empty() || (blank == BlankText::Dropped && reader.isWhitespace()))
                    break;
                if (auto& children = open.back()->m_children;
                    !children.empty() && children.back().m_kind == Node::Kind::Text)
                    children.back().m_content += reader.text();
                else
                    children.emplace_back(Node::Kind::Text, reader.text().toString());
                break;
            case QXmlStreamReader::Comment:
                // Comments around the document element belong to no element.
                if (!open.empty())
                    open.back()->m_children.emplace_back(Node::Kind::Comment, reader.text().toString());
                break;
            default:
                // The declarations, processing instructions and references to
                // entities declared outside the document carry nothing we read.
                break;
            }
        }
        if (reader.hasError()) {
            document.root.reset();
            document.error = QStringLiteral("line %1, column %2: %3")
                                 .arg(reader.lineNumber())
                                 .arg(reader.columnNumber())
                                 .arg(reader.errorString());
        }
        return document;
    }
};

QString Node::attribute(QStringView name, const QString& fallback) const
{
    for (const Attribute& attribute : m_attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return fallback;
}

const Node* Node::firstChildElement(QStringView name) const
{
    for (const Node& child : m_children) {
        if (child.isElement() && child.m_content == name)
            return &child;
    }
    return nullptr;
}

std::vector<const Node*> Node::childElements(QStringView name) const
{
    std::vector<const Node*> found;
    for (const Node& child : m_children) {
        if (child.isElement() && child.m_content == name)
            found.push_back(&child);
    }
    return found;
}

QString Node::text() const
{
    if (m_kind == Kind::Text)
        return m_content;
    QString all;
    // Bounded by maxDepth.
    for (const Node& child : m_children) {
        if (child.m_kind == Kind::Text)
            all += child.m_content;
        else if (child.isElement())
            all += child.text();
    }
    return all;
}

QString Node::ownText() const
{
    QString own;
    for (const Node& child : m_children) {
        if (child.m_kind == Kind::Text)
            own += child.m_content;
    }
    return own;
}

Document read(const QByteArray& bytes, BlankText blank)
{
    QXmlStreamReader reader(bytes);
    return TreeBuilder::build(reader, blank);
}

Document read(const QString& text, BlankText blank)
{
    QXmlStreamReader reader(text);
    return TreeBuilder::build(reader, blank);
}

}  // namespace Base::Xml
