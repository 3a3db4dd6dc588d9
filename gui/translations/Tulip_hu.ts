<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>AccountSettings</name>
    <message>
        <source>Authorization</source>
        <translation>Hitelesítés</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Bejelentkezés</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Bejelentkezés</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Kijelentkezés</translation>
    </message>
</context>
<context>
    <name>AuthButton</name>
    <message>
        <source>Logging in</source>
        <translation>Bejelentkezés</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Bejelentkezés</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Vezérlőpult</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Hírek</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Értesítések</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Összes törlése</translation>
    </message>
    <message>
        <source>No new notifications</source>
        <translation>Nincsenek új értesítések</translation>
    </message>
</context>
<context>
    <name>FilterButton</name>
    <message>
        <source>Show filter box</source>
        <translation>Szűrőmező megjelenítése</translation>
    </message>
    <message>
        <source>Search among the downloaded items</source>
        <translation>Keresés a letöltött elemek között</translation>
    </message>
    <message>
        <source>Hide filter box</source>
        <translation>Szűrőmező elrejtése</translation>
    </message>
</context>
<context>
    <name>FilterModeButton</name>
    <message>
        <source>Filter</source>
        <extracomment>Tooltip of the button that chooses which items are shown (a verb or noun, as the desktop says it)</extracomment>
        <translation>Szűrő</translation>
    </message>
</context>
<context>
    <name>Onboarding</name>
    <message>
        <source>Finish</source>
        <translation>Befejezés</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Tovább</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Kihagyás</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Clear</source>
        <extracomment>Tooltip of the button that empties the search field</extracomment>
        <translation>Törlés</translation>
    </message>
</context>
<context>
    <name>SortButton</name>
    <message>
        <source>Ascending</source>
        <translation>Növekvő</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Csökkenő</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Rendezés</translation>
    </message>
</context>
<context>
    <name>TextFieldMenu</name>
    <message>
        <source>Undo</source>
        <translation>Visszavonás</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Újra</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Kivágás</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Másolás</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Beillesztés</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Összes kijelölése</translation>
    </message>
</context>
<context>
    <name>UserButton</name>
    <message>
        <source>Control Panel</source>
        <translation>Vezérlőpult</translation>
    </message>
</context>
</TS>
