#pragma once
// The game's title and the texts its start-up shows (Shift-JIS in the program).

inline constexpr const char kAppTitle[] = "ヴェルダ2 ポルカ☆ナイト";
inline constexpr const char kAppVersion[] = "Ver1.33";
inline constexpr const char kErrorCaption[] = "Error";
inline constexpr const char kAlreadyRunningText[] = "アプリケーションは既に起動しています。";
inline constexpr const char kStartupFailedText[] = "アプリケーションの起動に失敗しました。";
