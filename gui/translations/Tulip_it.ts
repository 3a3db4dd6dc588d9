<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AccountSettings</name>
    <message>
        <source>Authorization</source>
        <translation>Autenticazione</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Accesso in corso</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Disconnetti</translation>
    </message>
</context>
<context>
    <name>AuthButton</name>
    <message>
        <source>Logging in</source>
        <translation>Accesso in corso</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Accedi</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Pannello di controllo</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>No new notifications</source>
        <translation>Nessuna nuova notifica</translation>
    </message>
</context>
<context>
    <name>FilterButton</name>
    <message>
        <source>Show filter box</source>
        <translation>Mostra casella filtro</translation>
    </message>
    <message>
        <source>Search among the downloaded items</source>
        <translation>Cerca tra gli elementi scaricati</translation>
    </message>
    <message>
        <source>Hide filter box</source>
        <translation>Nascondi casella filtro</translation>
    </message>
</context>
<context>
    <name>FilterModeButton</name>
    <message>
        <source>Filter</source>
        <extracomment>Tooltip of the button that chooses which items are shown (a verb or noun, as the desktop says it)</extracomment>
        <translation>Filtra</translation>
    </message>
</context>
<context>
    <name>Onboarding</name>
    <message>
        <source>Finish</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Salta</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Clear</source>
        <extracomment>Tooltip of the button that empties the search field</extracomment>
        <translation>Cancella</translation>
    </message>
</context>
<context>
    <name>SortButton</name>
    <message>
        <source>Ascending</source>
        <translation>Crescente</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Decrescente</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordina</translation>
    </message>
</context>
<context>
    <name>TextFieldMenu</name>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
</context>
<context>
    <name>UserButton</name>
    <message>
        <source>Control Panel</source>
        <translation>Pannello di controllo</translation>
    </message>
</context>
</TS>
