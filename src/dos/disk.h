// The virtual disk: drives whose directories and files live only in memory, with FAT-style
// cluster accounting so that free space runs out as it would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vellor::dos {

struct Node {
    std::string name;  // 8.3 form, upper case; empty for a root
    uint8_t attributes = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    std::string data;  // a file's bytes
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;  // directory order

    bool isDirectory() const;
    Node* child(const std::string& childName) const;
};

class Drive {
  public:
    Drive(char letter, uint64_t totalBytes, uint32_t clusterBytes, size_t rootEntries,
          uint32_t serial);
    char letter() const { return letter_; }
    Node& root() { return root_; }
    const Node& root() const { return root_; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    uint32_t serial() const { return serial_; }
    void setSerial(uint32_t serial) { serial_ = serial; }
    bool present() const { return present_; }  // a diskette is in the drive
    void setPresent(bool present) { present_ = present; }

    uint64_t totalBytes() const;
    uint64_t freeBytes() const;
    uint32_t clusterBytes() const { return clusterBytes_; }
    uint64_t totalClusters() const { return totalClusters_; }
    uint64_t usedClusters() const { return usedClusters_; }
    uint64_t clustersFor(uint64_t bytes) const;
    size_t rootEntries() const { return rootEntries_; }

    // Finds by parts from the root; nullptr when absent.
    Node* find(const std::vector<std::string>& parts);
    // Whether a new entry fits in the directory (the root's entries are limited).
    bool roomForEntry(const Node& dir) const;
    // New empty file or directory; nullptr when the disk or root directory is full.
    Node* create(Node& dir, const std::string& name, bool directory, uint16_t date, uint16_t time);
    // Replaces a file's bytes; false (contents unchanged) when they do not fit.
    bool setData(Node& file, std::string data);
    // Bytes a file could grow to: its clusters plus the free ones.
    uint64_t roomFor(const Node& file) const;
    void remove(Node& node);  // a file or a whole directory tree
    void erase();             // FORMAT: an empty root, no label
    // DISKCOPY: the whole contents and label of another drive of the same kind.
    void copyFrom(const Drive& source);
    void recount();

  private:
    char letter_;
    uint64_t totalClusters_;
    uint32_t clusterBytes_;
    size_t rootEntries_;
    uint32_t serial_;
    std::string label_;
    bool present_ = true;
    uint64_t usedClusters_ = 0;
    Node root_;
};

// A deep copy of a directory tree (or a file), without its parent.
std::unique_ptr<Node> cloneTree(const Node& node);

// Full path of a node on its drive ("C:\WORK\LETTERS").
std::string nodePath(char drive, const Node& node);

}  // namespace vellor::dos
