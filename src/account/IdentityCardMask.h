#pragma once
#include <QString>
#include <optional>

// How the profile shows an identity-card number: its first 4 characters, "****" and its last 4.
// A number of 8 characters or fewer would be shown whole that way, so it is shown as "****"
// followed by what is left after its first 4 characters (at most its last 4). Fewer than 4
// characters: nothing to show (the label keeps its text).
class IdentityCardMask {
public:
    static std::optional<QString> mask(const QString &cardid);
};
