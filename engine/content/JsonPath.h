#pragma once
// JsonPath: the JSON pointer of a value being read ("/objects/2/children/0"), kept as a chain of segments in which
// every step shares its parent's links. Reading content N levels deep costs N short links, not N growing strings,
// and the text is only made when an error is reported.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonPath {
public:
    /// The document itself ("" as text).
    JsonPath() = default;

    /// One step further: into the member `key` of an object, or the element `index` of an array.
    [[nodiscard]] JsonPath Key(std::string_view key) const;
    [[nodiscard]] JsonPath Index(std::size_t index) const;

    bool IsRoot() const { return last_ == nullptr; }
    /// "/objects/2/children/0"; "" for the document itself. Keys are escaped ("~" as "~0", "/" as "~1").
    std::string ToString() const;

private:
    struct Link {
        std::shared_ptr<const Link> parent;
        std::string segment;         // escaped
        std::size_t textLength = 0;  // of the whole path up to here
    };
    explicit JsonPath(std::shared_ptr<const Link> last) : last_(std::move(last)) {}
    JsonPath Then(std::string segment) const;

    std::shared_ptr<const Link> last_;
};

}  // namespace engine
