#pragma once
// Reading environment variables through an interface, so that tests can give their own values.
#include <map>
#include <optional>
#include <string>

namespace hl {

class IHLEnvironment {
public:
    virtual ~IHLEnvironment() = default;
    // The value of a variable; none when it is not set.
    virtual std::optional<std::string> Get(const std::string& name) const = 0;
};

// The environment of this process.
class THLProcessEnvironment : public IHLEnvironment {
public:
    std::optional<std::string> Get(const std::string& name) const override;
};

// A fixed set of variables (tests).
class THLFakeEnvironment : public IHLEnvironment {
public:
    THLFakeEnvironment() = default;
    explicit THLFakeEnvironment(std::map<std::string, std::string> values) : fValues(std::move(values)) {}
    void Set(const std::string& name, const std::string& value) { fValues[name] = value; }
    std::optional<std::string> Get(const std::string& name) const override {
        auto it = fValues.find(name);
        if (it == fValues.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string> fValues;
};

} // namespace hl
