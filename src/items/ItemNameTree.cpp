/*
 * Builds and searches the radix tree of kind-name readings. Build turns each table pair into a
 * value string and hands it to Insert, which uses FindPrefix to learn where the key leaves the
 * tree and then adds a leaf or splits a label. CollectByPrefix uses the same walk and gathers the
 * subtree below its end. Siblings never share a first label byte and only the root has an empty
 * label; Insert keeps this and FindPrefix relies on it.
 */
#include "items/ItemNameTree.h"

#include <utility>

namespace {

std::uint8_t CategoryOf(const std::string& value) { return static_cast<std::uint8_t>(value[0]); }

// F(n) = F(child), F(next), own values: appends the values of a chain in tree order. Walked with
// an explicit stack so that long sibling chains cannot exhaust the call stack.
void Gather(const ItemNameTree::Node* node, std::vector<const std::string*>& out)
{
    // A node is met twice: first unexpanded, when its links are pushed, then expanded, when its
    // values are emitted.
    struct Step {
        const ItemNameTree::Node* node;
        bool expanded;
    };
    std::vector<Step> stack;
    if (node)
        stack.push_back({node, false});
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        if (step.expanded) {
            for (const std::string& value : step.node->values)
                out.push_back(&value);
            continue;
        }
        // The last entry pushed comes off first, so the child's subtree is finished first, then
        // the next siblings, then the node's own values.
        stack.push_back({step.node, true});
        if (step.node->next)
            stack.push_back({step.node->next.get(), false});
        if (step.node->child)
            stack.push_back({step.node->child.get(), false});
    }
}

} // namespace

ItemNameTree::~ItemNameTree()
{
    Free(root_);
}

void ItemNameTree::Free(std::unique_ptr<Node>& node)
{
    // Unlink chains one node at a time so that no destructor recurses down a long chain.
    std::vector<std::unique_ptr<Node>> pending;
    if (node)
        pending.push_back(std::move(node));
    while (!pending.empty()) {
        std::unique_ptr<Node> current = std::move(pending.back());
        pending.pop_back();
        if (current->child)
            pending.push_back(std::move(current->child));
        if (current->next)
            pending.push_back(std::move(current->next));
    }
}

void ItemNameTree::Build()
{
    std::int32_t count = 0;
    const ItemNameTable* tables = ItemNameTables(count);
    for (std::int32_t t = 0; t < count; ++t) {
        const ItemNamePair* pair = tables[t].pairs;
        for (std::int32_t kind = 0; kind < tables[t].kindCount; ++kind, ++pair) {
            // A kind's readings run up to its null key; the outer loop's own step then passes that
            // entry to reach the next kind. The index restarts at 0 for each kind.
            for (std::uint8_t index = 0; pair->key; ++pair, ++index) {
                std::string value;
                value += static_cast<char>(tables[t].category);
                value += static_cast<char>(index);
                value += pair->text ? pair->text : pair->key;
                Insert(pair->key, value);
            }
        }
    }
}

ItemNameTree::Walk ItemNameTree::FindPrefix(const std::string& key) const
{
    Walk walk{0, 0, root_.get()};
    while (walk.matched < key.size()) {
        const Node* child = walk.node->child.get();
        while (child && static_cast<std::uint8_t>(child->label[0]) != static_cast<std::uint8_t>(key[walk.matched]))
            child = child->next.get();
        if (!child)
            return walk;
        std::size_t i = 1;
        while (i < child->label.size() && walk.matched + i < key.size() && child->label[i] == key[walk.matched + i])
            ++i;
        // Stopping short of the label's end means the key ran out or differs inside it: key "abx"
        // against label "abcd" gives matched 2 and inEdge 2.
        if (i < child->label.size())
            return {walk.matched + i, i, child};
        walk.matched += child->label.size();
        walk.node = child;
    }
    return walk;
}

bool ItemNameTree::Insert(const std::string& key, const std::string& value)
{
    if (value.size() < 2)
        return false;
    const Walk walk = FindPrefix(key);
    Node* node = const_cast<Node*>(walk.node);
    Node* holder = node;
    if (walk.inEdge == 0) {
        if (walk.matched < key.size()) {
            auto leaf = std::make_unique<Node>();
            leaf->label = key.substr(walk.matched);
            leaf->next = std::move(node->child);
            holder = leaf.get();
            node->child = std::move(leaf);
        }
    } else {
        // The key leaves the node's label inside it: split the label there.
        auto rest = std::make_unique<Node>();
        // Inserting "abx" at label "abcd" leaves this node as "ab" in its sibling chain, with "cd"
        // taking over its old values and children and "x" as a new leaf before it.
        rest->label = node->label.substr(walk.inEdge);
        rest->values = std::move(node->values);
        node->values.clear();
        rest->child = std::move(node->child);
        node->label.resize(walk.inEdge);
        if (walk.matched < key.size()) {
            auto leaf = std::make_unique<Node>();
            leaf->label = key.substr(walk.matched);
            leaf->next = std::move(rest);
            holder = leaf.get();
            node->child = std::move(leaf);
        } else {
            node->child = std::move(rest);
        }
    }
    // The holder is where the key ends. A fresh leaf or a split node has no values at this point,
    // so a refusal never follows a change to the tree.
    for (const std::string& present : holder->values)
        if (CategoryOf(present) == CategoryOf(value))
            return false;
    holder->values.push_back(value);
    ++valueCount_;
    return true;
}

std::vector<std::string> ItemNameTree::CollectByPrefix(const std::string& prefix, std::int32_t category) const
{
    std::vector<std::string> texts;
    const Walk walk = FindPrefix(prefix);
    // A walk that ends inside a label still counts when the whole prefix was used up: every key
    // below that node begins with the prefix.
    if (walk.matched != prefix.size())
        return texts;
    std::vector<const std::string*> values;
    Gather(walk.node->child.get(), values);
    for (const std::string& value : walk.node->values)
        values.push_back(&value);
    for (const std::string* value : values)
        if (CategoryOf(*value) == static_cast<std::uint8_t>(category))
            texts.push_back(value->substr(2));
    return texts;
}
