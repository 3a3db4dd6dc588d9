<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Automatycznie pobieraj nowe aktualizacje aplikacji</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Wyślij opinię</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Język zostanie zmieniony po ponownym uruchomieniu aplikacji.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Zakończ aplikację i otwórz ją ponownie.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Zakończ teraz</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Katalog wyjściowy</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Zapisz w</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Instaluj wersje beta</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Wersje beta mogą być mniej stabilne niż oficjalne, ale dają dostęp do nowych funkcji jeszcze przed ich wydaniem. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Zgłaszaj błędy i inne problemy — Twoje opinie pomagają ulepszać aplikację.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Kompresja stratna może zmniejszyć rozmiar bardziej niż bezstratna, ale może pogorszyć jakość obrazu.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Jakość %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Włącz kompresję stratną</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Czy na pewno chcesz zakończyć?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Niektóre kompresje nie zostały jeszcze ukończone.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Kompresuj obrazy</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Wklej obrazy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Usuń wszystko</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Narzędzia</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Sprawdź aktualizacje</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Panel sterowania</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencje</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centrum pomocy</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Opinie</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Wsparcie</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O programie %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Brak elementów pasujących do wyszukiwania</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Kliknij „Kompresuj” lub upuść tutaj pliki obrazów, a kompresja rozpocznie się natychmiast.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Kompresuj</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Nie można otworzyć folderu</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Nie można otworzyć pliku</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Nie można otworzyć strony internetowej</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Żaden program na tym komputerze tego nie otworzy. Możesz otworzyć to samodzielnie:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation>Czy na pewno chcesz trwale usunąć ten plik?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Tej czynności nie można cofnąć.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Pokaż porównanie</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Pokaż w Finderze</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Pokaż w katalogu</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Więcej</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Porównaj z oryginałem</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Pokaż wynik</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Pokaż oryginał</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Kompresuj obraz</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Usuń plik</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Usuń wszystko</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Czy na pewno chcesz usunąć wszystkie elementy z listy?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Możesz też trwale usunąć pliki z dysku.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Usuń pliki z dysku</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Kompresuj obraz</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Usuń wszystko</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Te ustawienia obowiązują po wybraniu opcji „Automatyczna” w sekcji Optymalizacja na pasku narzędzi. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Możesz wybrać jedno z poniższych ustawień wstępnych lub zmienić ustawienia ręcznie.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Dostępna jest tylko kompresja stratna</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Dopasuj</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Oryginał</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Widok podzielony</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Widok z suwakiem</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Widok obok siebie</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Opuść tryb pełnoekranowy</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Tryb pełnoekranowy</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Włącz serwer proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Jak wejściowy</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatyczna</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Bezstratna</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Rozmiar pliku</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Wkrótce</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Przepraszamy, format %1 nie jest jeszcze obsługiwany, ale dodamy go w przyszłości.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Automatyczna optymalizacja</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Typ serwera proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Obsługiwane formaty wejściowe: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Obsługiwane formaty wyjściowe: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Brak dostępu do pliku wejściowego</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Brak dostępu do pliku wyjściowego</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Konwersja obrazu do PDF nie jest obsługiwana</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Konwersja PDF do obrazu nie jest obsługiwana</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Nieobsługiwany format wejściowy</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Brak dostępu do katalogu wyjściowego. Sprawdź Preferencje</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Nie można skompresować do wybranego rozmiaru</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Format nie obsługuje kompresji bezstratnej</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Format nie obsługuje kompresji do rozmiaru pliku</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Plik jest za duży do kompresji</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>zaoszczędzono %n% miejsca</numerusform>
            <numerusform>zaoszczędzono %n% miejsca</numerusform>
            <numerusform>zaoszczędzono %n% miejsca</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>kompresowanie</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Wynik nieoptymalny. Spróbuj innych ustawień kompresji</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Kompresuj</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Format</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optymalizacja</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Rozmiar w</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Łagodna</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Średnia</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Mocna</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Ręczna</translation>
    </message>
</context>
</TS>
