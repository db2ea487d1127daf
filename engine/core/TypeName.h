#pragma once

#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
template <class T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    return __PRETTY_FUNCTION__;
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

constexpr std::string_view ExtractTypeName(std::string_view pretty) {
    // g++: "... [with T = Ns::Type; std::string_view = ...]"; clang: "... [T = Ns::Type]"
    const std::size_t start = pretty.find("T = ") + 4;
    std::size_t end = pretty.find(';', start);
    if (end == std::string_view::npos) end = pretty.rfind(']');
    return pretty.substr(start, end - start);
}
}  // namespace Detail

// The qualified C++ name of T ("Halvorn::Core::Enitities::Minion"), for error messages and registries.
template <class T>
constexpr std::string_view QualifiedTypeName() {
    return Detail::ExtractTypeName(Detail::RawTypeName<T>());
}

// The name without namespaces ("Minion").
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view q = QualifiedTypeName<T>();
    constexpr std::size_t colon = q.rfind("::");
    return colon == std::string_view::npos ? q : q.substr(colon + 2);
}

}  // namespace Engine
