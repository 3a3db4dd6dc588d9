<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>AccountSettings</name>
    <message>
        <source>Authorization</source>
        <translation>Kirjautuminen</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Kirjaudutaan</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Kirjaudu sisään</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Kirjaudu ulos</translation>
    </message>
</context>
<context>
    <name>AuthButton</name>
    <message>
        <source>Logging in</source>
        <translation>Kirjaudutaan</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Kirjaudu sisään</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Ohjauspaneeli</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Uutiset</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Ilmoitukset</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Tyhjennä kaikki</translation>
    </message>
    <message>
        <source>No new notifications</source>
        <translation>Ei uusia ilmoituksia</translation>
    </message>
</context>
<context>
    <name>FilterButton</name>
    <message>
        <source>Show filter box</source>
        <translation>Näytä suodatinkenttä</translation>
    </message>
    <message>
        <source>Search among the downloaded items</source>
        <translation>Hae ladatuista kohteista</translation>
    </message>
    <message>
        <source>Hide filter box</source>
        <translation>Piilota suodatinkenttä</translation>
    </message>
</context>
<context>
    <name>FilterModeButton</name>
    <message>
        <source>Filter</source>
        <extracomment>Tooltip of the button that chooses which items are shown (a verb or noun, as the desktop says it)</extracomment>
        <translation>Suodata</translation>
    </message>
</context>
<context>
    <name>Onboarding</name>
    <message>
        <source>Finish</source>
        <translation>Valmis</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seuraava</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Ohita</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Takaisin</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Clear</source>
        <extracomment>Tooltip of the button that empties the search field</extracomment>
        <translation>Tyhjennä</translation>
    </message>
</context>
<context>
    <name>SortButton</name>
    <message>
        <source>Ascending</source>
        <translation>Nousevasti</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Laskevasti</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Lajittele</translation>
    </message>
</context>
<context>
    <name>TextFieldMenu</name>
    <message>
        <source>Undo</source>
        <translation>Kumoa</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Tee uudelleen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Leikkaa</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopioi</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Liitä</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Valitse kaikki</translation>
    </message>
</context>
<context>
    <name>UserButton</name>
    <message>
        <source>Control Panel</source>
        <translation>Ohjauspaneeli</translation>
    </message>
</context>
</TS>
