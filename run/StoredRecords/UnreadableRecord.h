// KeepUnreadableRecord: what a keeper of a stored record does with text it cannot read. The text
// is copied under a backup key ("<KEY>_BACKUP", or "<KEY>_BACKUP_2" ... when an earlier, different
// backup holds that one), the store is flushed and one warning names both keys; the keeper then
// starts from its defaults, and its next save can no longer overwrite what the player had.
#pragma once

#include <string>
#include <string_view>

// The backup key the text is kept under; empty when every backup slot already holds other text
// (the text is then left where it is and logged as lost to the next save).
std::string KeepUnreadableRecord(std::string_view key, std::string_view text, std::string_view tag);
