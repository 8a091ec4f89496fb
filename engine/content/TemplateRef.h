#pragma once
// TemplateRef: the name of an object template (content/templates/<name>.json). Content writes it as
// "template:name"; the loader checks that the template exists. Instantiate(TemplateRef) builds a copy at run time.

#include <string>

namespace engine {

struct TemplateRef {
    /// Template name without folder or extension; empty: no template.
    std::string name;

    TemplateRef() = default;
    explicit TemplateRef(std::string templateName) : name(std::move(templateName)) {}

    /// A name is set (it may still name a template that does not exist: instantiating it logs an error).
    bool IsSet() const { return !name.empty(); }
    explicit operator bool() const { return IsSet(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

}  // namespace engine
