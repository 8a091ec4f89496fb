#pragma once
// Reflection helper of the UI and audio modules' .cpp files (after engine/content/Reflect.h): a field whose content
// name differs from its member, for private state that code changes through setters enforcing a rule.
//
//   REFLECT_COMPONENT(Toggle, FIELDS(onValueChanged), SOAK_FIELD_AS("isOn", isOn_));

#define SOAK_FIELD_AS(contentName, member) \
    [](::engine::content::TypeBuilder<Self>& soakBuilder) { soakBuilder.Field(contentName, &Self::member); }
