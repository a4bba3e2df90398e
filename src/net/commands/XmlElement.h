#pragma once

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <memory>
#include <vector>

class XmlDocument;

// One element of an XML parameter from the server: its name as written, its attributes and its
// child elements. Text, comments and processing instructions are not kept: no record reads
// them. A handle into its document, which it keeps alive; a default-made element is null.
class XmlElement
{
public:
    XmlElement() = default;

    bool isNull() const { return !_tree; }
    QString tagName() const;
    // The value of the attribute of exactly that name; defaultValue (null) when it has none.
    QString attribute(const QString& name, const QString& defaultValue = QString()) const;
    bool hasAttribute(const QString& name) const;
    int attributeCount() const;
    // The attributes as (name, value) pairs in document order.
    QList<std::pair<QString, QString>> attributes() const;

    // Child elements in document order; an empty name matches any.
    XmlElement firstChildElement(const QString& name = QString()) const;
    XmlElement nextSiblingElement(const QString& name = QString()) const;
    QList<XmlElement> childElements(const QString& name = QString()) const;

    struct Tree; // the nodes of one document (defined below)

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const Tree> tree, int index) : _tree(std::move(tree)), _index(index) {}

    std::shared_ptr<const Tree> _tree;
    int _index = -1;
};

// A parsed XML text: null when it holds no element. Built by CommandConversion::parseXML.
class XmlDocument
{
public:
    XmlDocument() = default;

    bool isNull() const { return !_tree; }
    XmlElement documentElement() const;

    // Building, in document order (used by the parsers).
    class Builder
    {
    public:
        Builder();
        void startElement(QString name);
        void addAttribute(QString name, QString value);
        void endElement();
        int depth() const { return int(_open.size()); }
        // The attribute of that name on the element being started, if any.
        bool hasAttribute(QStringView name) const;
        // The document built (null without an element); the builder is done with then.
        XmlDocument finish();

    private:
        std::shared_ptr<XmlElement::Tree> _tree;
        QVarLengthArray<int, 40> _open;      // the elements not yet ended, innermost last
        QVarLengthArray<int, 40> _lastChild; // per open element, its last child so far (-1: none)
    };

private:
    std::shared_ptr<const XmlElement::Tree> _tree;
};

struct XmlElement::Tree
{
    struct Node
    {
        QString name;
        int parent = -1;
        int firstChild = -1;
        int nextSibling = -1;
        int firstAttribute = 0;
        int attributeCount = 0;
    };
    std::vector<Node> nodes; // nodes[0] is the root element
    std::vector<std::pair<QString, QString>> attributes;
};
