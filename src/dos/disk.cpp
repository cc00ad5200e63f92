/*
 * Keeps each drive's directories and files as an in-memory tree of Nodes, each owned by its parent
 * through unique_ptr. Used clusters are counted the way a FAT disk spends them. Every subdirectory
 * costs one cluster, every file its size rounded up to clusters, and the root nothing. create and
 * setData adjust the count step by step and refuse what does not fit, while remove and copyFrom
 * rebuild it from the tree through recount.
 */
#include "dos/disk.h"

#include <algorithm>

#include "dos/names.h"

namespace vellor::dos {

bool Node::isDirectory() const {
    return (attributes & ATTR_DIRECTORY) != 0;
}

Node* Node::child(const std::string& childName) const {
    for (const auto& c : children) {
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

// Capacity counts whole clusters only: 10000 bytes with 4096-byte clusters gives 2 clusters, so
// totalBytes() then reports 8192. clusterBytes must not be zero.
Drive::Drive(char letter, uint64_t totalBytes, uint32_t clusterBytes, size_t rootEntries,
             uint32_t serial)
    : letter_(letter),
      totalClusters_(totalBytes / clusterBytes),
      clusterBytes_(clusterBytes),
      rootEntries_(rootEntries),
      serial_(serial) {
    root_.attributes = ATTR_DIRECTORY;
}

uint64_t Drive::totalBytes() const {
    return totalClusters_ * clusterBytes_;
}

uint64_t Drive::freeBytes() const {
    // The min keeps the result at zero rather than wrapping if the count ever exceeds the total.
    return (totalClusters_ - std::min(usedClusters_, totalClusters_)) * clusterBytes_;
}

uint64_t Drive::clustersFor(uint64_t bytes) const {
    // Rounds up. With 512-byte clusters, 0 bytes need 0 clusters, 1 byte needs 1, and 513 bytes
    // need 2.
    return (bytes + clusterBytes_ - 1) / clusterBytes_;
}

// An empty part list gives the root. A file in the middle of the path ends the walk with nullptr.
Node* Drive::find(const std::vector<std::string>& parts) {
    Node* node = &root_;
    for (const auto& part : parts) {
        if (!node->isDirectory()) return nullptr;
        node = node->child(part);
        if (node == nullptr) return nullptr;
    }
    return node;
}

bool Drive::roomForEntry(const Node& dir) const {
    // Sixteen 32-byte entries fit in a 512-byte sector; a subdirectory grows a cluster at a time,
    // which the simulation does not charge for, but the root's size is fixed.
    return &dir != &root_ || dir.children.size() < rootEntries_;
}

// A new file starts empty with only the archive bit and costs nothing until setData. A directory
// needs one free cluster. The returned node stays at the same address while it is in the tree,
// because the vector holds unique_ptrs.
Node* Drive::create(Node& dir, const std::string& name, bool directory, uint16_t date,
                    uint16_t time) {
    if (!roomForEntry(dir)) return nullptr;
    if (directory && usedClusters_ + 1 > totalClusters_) return nullptr;
    auto node = std::make_unique<Node>();
    node->name = name;
    node->attributes = directory ? ATTR_DIRECTORY : ATTR_ARCHIVE;
    node->date = date;
    node->time = time;
    node->parent = &dir;
    if (directory) ++usedClusters_;
    dir.children.push_back(std::move(node));
    return dir.children.back().get();
}

uint64_t Drive::roomFor(const Node& file) const {
    uint64_t own = clustersFor(file.data.size());
    uint64_t freeClusters = totalClusters_ - std::min(usedClusters_, totalClusters_);
    // Example with 512-byte clusters: a 600-byte file holds 2 clusters. With 10 clusters free, it
    // can grow to 12 * 512 = 6144 bytes.
    return (own + freeClusters) * clusterBytes_;
}

// Checks only growth against the free clusters. Shrinking, or staying within the same clusters,
// always succeeds and frees the clusters no longer needed.
bool Drive::setData(Node& file, std::string data) {
    uint64_t before = clustersFor(file.data.size());
    uint64_t after = clustersFor(data.size());
    if (after > before &&
        after - before > totalClusters_ - std::min(usedClusters_, totalClusters_)) {
        return false;
    }
    usedClusters_ = usedClusters_ - before + after;
    file.data = std::move(data);
    return true;
}

// Erasing the unique_ptr destroys the node and its whole subtree, so any reference to them dangles
// afterwards. The root has no parent and is left as it is.
void Drive::remove(Node& node) {
    Node* parent = node.parent;
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &node; });
    if (it == siblings.end()) return;
    siblings.erase(it);
    recount();
}

void Drive::erase() {
    root_.children.clear();
    label_.clear();
    // The serial number and the presence flag are kept.
    usedClusters_ = 0;
}

std::unique_ptr<Node> cloneTree(const Node& node) {
    auto copy = std::make_unique<Node>();
    copy->name = node.name;
    copy->attributes = node.attributes;
    copy->date = node.date;
    copy->time = node.time;
    copy->data = node.data;
    for (const auto& c : node.children) {
        copy->children.push_back(cloneTree(*c));
        copy->children.back()->parent = copy.get();
    }
    return copy;
}

// Clones before clearing. The clone's top node is thrown away once its children have been moved
// under this root and given it as their parent. The serial is not copied, and recount uses this
// drive's cluster size.
void Drive::copyFrom(const Drive& source) {
    if (&source == this) return;
    std::unique_ptr<Node> tree = cloneTree(source.root_);
    root_.children.clear();
    for (auto& c : tree->children) {
        c->parent = &root_;
        root_.children.push_back(std::move(c));
    }
    label_ = source.label_;
    recount();
}

namespace {

// Each subdirectory counts one cluster plus everything below it; the directory passed in is not
// counted itself.
uint64_t clustersBelow(const Drive& drive, const Node& dir) {
    uint64_t total = 0;
    for (const auto& c : dir.children) {
        if (c->isDirectory()) {
            total += 1 + clustersBelow(drive, *c);
        } else {
            total += drive.clustersFor(c->data.size());
        }
    }
    return total;
}

}  // namespace

void Drive::recount() {
    usedClusters_ = clustersBelow(*this, root_);
}

std::string nodePath(char drive, const Node& node) {
    std::vector<std::string> parts;
    // Stops below the root, whose name is empty, so the root alone gives an empty part list.
    for (const Node* n = &node; n != nullptr && n->parent != nullptr; n = n->parent) {
        parts.push_back(n->name);
    }
    std::reverse(parts.begin(), parts.end());
    return pathText(drive, parts);
}

}  // namespace vellor::dos
