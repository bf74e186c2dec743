// The names of the call-site kinds, as JSON carries them.
#include "engines/ast/callsite.hpp"

namespace tolvane::ast {

std::string_view callsite_kind_name(CallsiteKind kind) {
    switch (kind) {
        case CallsiteKind::Import:
            return "Import";
        case CallsiteKind::MethodCall:
            return "MethodCall";
        case CallsiteKind::UrlReference:
            return "UrlReference";
        case CallsiteKind::TypeReference:
            return "TypeReference";
    }
    return "Import";
}

}  // namespace tolvane::ast
