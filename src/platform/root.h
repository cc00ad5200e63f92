// The common base of the object tree: every object can be torn down with done(), twice if need be.
#pragma once

namespace vellor {

class Root {
  public:
    Root() = default;
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    virtual ~Root() = default;
    virtual void done() {}
};

}  // namespace vellor
