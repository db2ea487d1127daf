#pragma once

#include <string>

namespace Simulate {

// A hash of a content tree: every file's path within the tree and its bytes, in path order, so two
// outputs can tell whether they played the same content. Sixteen hex digits (64-bit FNV-1a).
class ContentFingerprint {
public:
    static std::string Of(const std::string& root);
};

}  // namespace Simulate
