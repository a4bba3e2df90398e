/*
 * Keeps an XML document as two flat arrays, nodes and attributes, linked by index instead of by
 * pointer. The Builder fills them in document order and finish() hands the tree to an XmlDocument,
 * whose root handle leads to the other elements. A handle is a shared tree plus an index, so it is
 * cheap to copy and stays usable after the document object is gone. Lookups on a null handle give
 * empty results.
 */
#include "net/commands/XmlElement.h"

QString XmlElement::tagName() const
{
    return _tree ? _tree->nodes[size_t(_index)].name : QString();
}

QString XmlElement::attribute(const QString& name, const QString& defaultValue) const
{
    if (!_tree)
        return defaultValue;
    const Tree::Node& node = _tree->nodes[size_t(_index)];
    // An element owns one unbroken slice of the shared attribute array. If the root has two
    // attributes and its first child one, the child has firstAttribute 2 and attributeCount 1, so
    // just index 2 is searched.
    for (int i = node.firstAttribute, end = node.firstAttribute + node.attributeCount; i < end; ++i)
        if (_tree->attributes[size_t(i)].first == name)
            return _tree->attributes[size_t(i)].second;
    return defaultValue;
}

bool XmlElement::hasAttribute(const QString& name) const
{
    if (!_tree)
        return false;
    const Tree::Node& node = _tree->nodes[size_t(_index)];
    for (int i = node.firstAttribute, end = node.firstAttribute + node.attributeCount; i < end; ++i)
        if (_tree->attributes[size_t(i)].first == name)
            return true;
    return false;
}

int XmlElement::attributeCount() const
{
    return _tree ? _tree->nodes[size_t(_index)].attributeCount : 0;
}

QList<std::pair<QString, QString>> XmlElement::attributes() const
{
    QList<std::pair<QString, QString>> out;
    if (!_tree)
        return out;
    const Tree::Node& node = _tree->nodes[size_t(_index)];
    for (int i = node.firstAttribute, end = node.firstAttribute + node.attributeCount; i < end; ++i)
        out.append(_tree->attributes[size_t(i)]);
    return out;
}

XmlElement XmlElement::firstChildElement(const QString& name) const
{
    if (!_tree)
        return {};
    // Follows the sibling chain from the first child; the index -1 ends it, so a childless element
    // skips the loop.
    for (int i = _tree->nodes[size_t(_index)].firstChild; i >= 0; i = _tree->nodes[size_t(i)].nextSibling)
        if (name.isEmpty() || _tree->nodes[size_t(i)].name == name)
            return XmlElement(_tree, i);
    return {};
}

XmlElement XmlElement::nextSiblingElement(const QString& name) const
{
    if (!_tree)
        return {};
    for (int i = _tree->nodes[size_t(_index)].nextSibling; i >= 0; i = _tree->nodes[size_t(i)].nextSibling)
        if (name.isEmpty() || _tree->nodes[size_t(i)].name == name)
            return XmlElement(_tree, i);
    return {};
}

QList<XmlElement> XmlElement::childElements(const QString& name) const
{
    QList<XmlElement> out;
    if (!_tree)
        return out;
    for (int i = _tree->nodes[size_t(_index)].firstChild; i >= 0; i = _tree->nodes[size_t(i)].nextSibling)
        if (name.isEmpty() || _tree->nodes[size_t(i)].name == name)
            out.append(XmlElement(_tree, i));
    return out;
}

XmlElement XmlDocument::documentElement() const
{
    // Index 0 is the root because the Builder appends nodes in the order they start.
    return _tree ? XmlElement(_tree, 0) : XmlElement();
}

namespace {
std::shared_ptr<XmlElement::Tree> newTree()
{
    auto tree = std::make_shared<XmlElement::Tree>();
    tree->nodes.reserve(8); // a record list of a few elements without growing
    tree->attributes.reserve(24);
    return tree;
}
} // namespace

XmlDocument::Builder::Builder() : _tree(newTree()) {}

void XmlDocument::Builder::startElement(QString name)
{
    auto& nodes = _tree->nodes;
    const int index = int(nodes.size());
    XmlElement::Tree::Node node;
    node.name = std::move(name);
    // The slice begins at the current end of the array, so an element's attributes must be added
    // before its first child starts.
    node.firstAttribute = int(_tree->attributes.size());
    if (!_open.isEmpty()) {
        node.parent = _open.back();
        // Links the new node behind its parent's latest child. For a root with children a and b
        // (indices 1 and 2), a becomes firstChild of node 0, then b becomes nextSibling of node 1.
        int& last = _lastChild.back();
        if (last < 0)
            nodes[size_t(node.parent)].firstChild = index;
        else
            nodes[size_t(last)].nextSibling = index;
        last = index;
    }
    nodes.push_back(std::move(node));
    _open.append(index);
    _lastChild.append(-1);
}

void XmlDocument::Builder::addAttribute(QString name, QString value)
{
    // A null value would look the same as a missing attribute to callers that test the result of
    // attribute() with isNull().
    if (value.isNull())
        value = QLatin1String(""); // present, empty
    _tree->attributes.emplace_back(std::move(name), std::move(value));
    // Needs an open element: back() on an empty stack is undefined.
    ++_tree->nodes[size_t(_open.back())].attributeCount;
}

bool XmlDocument::Builder::hasAttribute(QStringView name) const
{
    const auto& node = _tree->nodes[size_t(_open.back())];
    for (int i = node.firstAttribute, end = node.firstAttribute + node.attributeCount; i < end; ++i)
        if (_tree->attributes[size_t(i)].first == name)
            return true;
    return false;
}

void XmlDocument::Builder::endElement()
{
    _open.removeLast();
    _lastChild.removeLast();
}

XmlDocument XmlDocument::Builder::finish()
{
    XmlDocument document;
    // With no element started, the document stays null. Otherwise the tree moves out and the
    // builder has none left to add to.
    if (!_tree->nodes.empty())
        document._tree = std::move(_tree);
    return document;
}
