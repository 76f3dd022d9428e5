<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Clock</name>
    <message>
        <source>AM</source>
        <extracomment>Before noon, where the time of day is written on the 12-hour clock.</extracomment>
        <translation>AM</translation>
    </message>
    <message>
        <source>PM</source>
        <extracomment>After noon, where the time of day is written on the 12-hour clock.</extracomment>
        <translation>PM</translation>
    </message>
    <message>
        <source>h:mm:ss AP</source>
        <comment>time of day</comment>
        <extracomment>How the game writes the time of day, as the start and stop times: Qt&apos;s letters, H or HH the hour of 24 (HH with a leading zero), h the hour of 12, mm the minutes, ss the seconds, AP where &quot;AM&quot; or &quot;PM&quot; stand (as you translate them); anything else as it is. English writes 10:58:58 PM; for 22:58:58, write HH:mm:ss. Room: the widest time must fit 73 px.</extracomment>
        <translation>HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source> - Genius!</source>
        <extracomment>A rating: 60 seconds or less. Keep the &quot; - &quot; that leads every rating. Room: with the score before it, 121 px (about 16 characters).</extracomment>
        <translation> - Genialnie!</translation>
    </message>
    <message>
        <source> - Superior!</source>
        <extracomment>A rating: 61 to 120 seconds.</extracomment>
        <translation> - Mistrzowsko!</translation>
    </message>
    <message>
        <source> - Outstanding!</source>
        <extracomment>A rating: 121 to 180 seconds.</extracomment>
        <translation> - Znakomicie!</translation>
    </message>
    <message>
        <source> - Excellent.</source>
        <extracomment>A rating: 181 to 240 seconds.</extracomment>
        <translation> - Świetnie.</translation>
    </message>
    <message>
        <source> - Good.</source>
        <extracomment>A rating: 241 to 300 seconds.</extracomment>
        <translation> - Dobrze.</translation>
    </message>
    <message>
        <source> - Average.</source>
        <extracomment>A rating: 301 to 360 seconds.</extracomment>
        <translation> - Przeciętnie.</translation>
    </message>
    <message>
        <source> - Poor...</source>
        <extracomment>A rating: 361 to 420 seconds.</extracomment>
        <translation> - Słabo...</translation>
    </message>
    <message>
        <source> - BAD!!</source>
        <extracomment>A rating: 421 to 480 seconds.</extracomment>
        <translation> - ŹLE!!</translation>
    </message>
    <message>
        <source> - AWFUL!!!!</source>
        <extracomment>A rating: longer than 480 seconds, the slowest.</extracomment>
        <translation> - FATALNIE!!!!</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>final score</comment>
        <extracomment>The score box at the end of a game: %1 the score, led by a space, then %2 its rating, led by &quot; - &quot; (&quot; 1135 - Genius!&quot;). Turn them round if your language puts the rating first. Room: 121 px, about 16 characters.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>%1 of 21 </source>
        <extracomment>The score box while a game runs: the pairs found so far, of the 21. Keep the spaces at each end. Room: 121 px, about 16 characters.</extracomment>
        <translation>%1 z 21 </translation>
    </message>
    <message>
        <source>%1 Seconds</source>
        <extracomment>The message as the last pair is found: how long the game took; %1 always has two decimals (40.67), with your decimal separator. One line.</extracomment>
        <translation>%1 sekundy</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>.</source>
        <comment>decimal separator</comment>
        <extracomment>The decimal separator of your language, as in 40.67 seconds: &quot;,&quot; in German, French and Spanish.</extracomment>
        <translation>,</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Tavrin</source>
        <extracomment>application icon: a match lying diagonally</extracomment>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>go light</source>
        <extracomment>go light: a traffic light, bottom lamp lit</extracomment>
        <translation>zielone światło</translation>
    </message>
    <message>
        <source>caution light</source>
        <extracomment>caution light: a traffic light, middle lamp lit</extracomment>
        <translation>żółte światło</translation>
    </message>
    <message>
        <source>stop light</source>
        <extracomment>stop light: a traffic light, top lamp lit</extracomment>
        <translation>czerwone światło</translation>
    </message>
    <message>
        <source>telephone</source>
        <extracomment>face 1: a desk telephone</extracomment>
        <translation>telefon</translation>
    </message>
    <message>
        <source>three floppy disks</source>
        <extracomment>face 2: a fanned stack of three floppy disks</extracomment>
        <translation>trzy dyskietki</translation>
    </message>
    <message>
        <source>floppy disk</source>
        <extracomment>face 3: one large floppy disk</extracomment>
        <translation>dyskietka</translation>
    </message>
    <message>
        <source>hazard barrel</source>
        <extracomment>face 4: a burning barrel with a hazard sign</extracomment>
        <translation>beczka z chemikaliami</translation>
    </message>
    <message>
        <source>smiling face</source>
        <extracomment>face 5: a yellow smiling face</extracomment>
        <translation>uśmiechnięta buźka</translation>
    </message>
    <message>
        <source>radiation sign</source>
        <extracomment>face 6: a radiation sign</extracomment>
        <translation>znak promieniowania</translation>
    </message>
    <message>
        <source>wheelchair sign</source>
        <extracomment>face 7: a wheelchair symbol</extracomment>
        <translation>znak wózka inwalidzkiego</translation>
    </message>
    <message>
        <source>white cross</source>
        <extracomment>face 8: a white plus on a blue disc</extracomment>
        <translation>biały krzyż</translation>
    </message>
    <message>
        <source>no entry sign</source>
        <extracomment>face 9: a no-entry sign</extracomment>
        <translation>zakaz wjazdu</translation>
    </message>
    <message>
        <source>bell</source>
        <extracomment>face 10: a silver bell</extracomment>
        <translation>dzwonek</translation>
    </message>
    <message>
        <source>magnet</source>
        <extracomment>face 11: a horseshoe magnet</extracomment>
        <translation>magnes</translation>
    </message>
    <message>
        <source>no smoking sign</source>
        <extracomment>face 12: a no-smoking sign</extracomment>
        <translation>zakaz palenia</translation>
    </message>
    <message>
        <source>blowtorch</source>
        <extracomment>face 13: a gas blowtorch</extracomment>
        <translation>palnik gazowy</translation>
    </message>
    <message>
        <source>beehive</source>
        <extracomment>face 14: a beehive with bees</extracomment>
        <translation>ul</translation>
    </message>
    <message>
        <source>umbrella</source>
        <extracomment>face 15: a black umbrella</extracomment>
        <translation>parasol</translation>
    </message>
    <message>
        <source>music</source>
        <extracomment>face 16: musical notes and a sharp on a staff</extracomment>
        <translation>nuty</translation>
    </message>
    <message>
        <source>sailboat</source>
        <extracomment>face 17: a white sailboat on a maroon square</extracomment>
        <translation>żaglówka</translation>
    </message>
    <message>
        <source>sunset</source>
        <extracomment>face 18: a sunset at sea</extracomment>
        <translation>zachód słońca</translation>
    </message>
    <message>
        <source>island</source>
        <extracomment>face 19: a tropical island</extracomment>
        <translation>wyspa</translation>
    </message>
    <message>
        <source>wall clock</source>
        <extracomment>face 20: a pendulum wall clock</extracomment>
        <translation>zegar ścienny</translation>
    </message>
    <message>
        <source>books</source>
        <extracomment>face 21: a row of books</extracomment>
        <translation>książki</translation>
    </message>
    <message>
        <source>white disc</source>
        <extracomment>level marker 0: a white disc</extracomment>
        <translation>biały krążek</translation>
    </message>
    <message>
        <source>black disc</source>
        <extracomment>level marker 1: a black disc in a white ring</extracomment>
        <translation>czarny krążek</translation>
    </message>
    <message>
        <source>red disc with rays</source>
        <extracomment>level marker 2: a red disc in a white ring with rays</extracomment>
        <translation>czerwony krążek z promieniami</translation>
    </message>
</context>
<context>
    <name>QtRuntime</name>
    <message>
        <source>Tavrin</source>
        <comment>message title</comment>
        <extracomment>The title of the message that tells how long a game took: the game&apos;s name.</extracomment>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the message. Room: 80 px, about 10 characters.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TavInit</name>
    <message>
        <source>Tavrin</source>
        <comment>title, first word</comment>
        <extracomment>The title&apos;s three words, one under another in large letters, read together as the game&apos;s name: &quot;Tavrin&quot;, &quot;Match&quot;, &quot;Game&quot;. One short word each. Room: 150 px each in large letters, about 7 characters.</extracomment>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Match</source>
        <comment>title, second word</comment>
        <extracomment>The title&apos;s second word, under &quot;Tavrin&quot; (see the first word). Room: 150 px.</extracomment>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>Game</source>
        <comment>title, third word</comment>
        <extracomment>The title&apos;s third word, under the second. Room: 150 px.</extracomment>
        <translation>parę</translation>
    </message>
    <message>
        <source>Tavrin Match Game</source>
        <extracomment>The title window as a screen reader names it: its three words in a line.</extracomment>
        <translation>Tavrin Znajdź parę</translation>
    </message>
    <message>
        <source>Drawn &amp;&amp; written by the Tavrin team, 2026</source>
        <extracomment>The credit line under the title; &quot;&amp;&amp;&quot; shows as one &quot;&amp;&quot;. Room: 346 px, about 50 characters.</extracomment>
        <translation>Narysował i napisał zespół Tavrin, 2026</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <comment>icon</comment>
        <extracomment>An icon of the title window, as a screen reader names it.</extracomment>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Click to start the game at once</source>
        <extracomment>What a click on either icon of the title window does.</extracomment>
        <translation>Kliknij, aby od razu zacząć grę</translation>
    </message>
    <message>
        <source>Drawn and written by the Tavrin team, 2026</source>
        <extracomment>The credit line as a screen reader says it: the same, with your word for &quot;and&quot; in place of the &quot;&amp;&quot;. Commas and full stops only.</extracomment>
        <translation>Narysował i napisał zespół Tavrin, 2026</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Start Time:</source>
        <extracomment>The heading over the time of day the game started. Room: 89 px, about 11 characters.</extracomment>
        <translation>Początek:</translation>
    </message>
    <message>
        <source>Stop Time:</source>
        <extracomment>The heading over the time of day the game ended. Room: 87 px, about 10 characters.</extracomment>
        <translation>Koniec:</translation>
    </message>
    <message>
        <source>Score:</source>
        <extracomment>The heading over the score box. Room: 53 px, about 6 characters.</extracomment>
        <translation>Wynik:</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <extracomment>A button: deals a new game. &quot;&amp;&quot; marks the access key (Alt and the letter after it); no two buttons share one. Room: 81 px, about 10 characters.</extracomment>
        <translation>&amp;Nowa gra</translation>
    </message>
    <message>
        <source>&amp;Tease</source>
        <extracomment>A button: a sneak preview of every piece, for a while. Room: 75 px, about 9 characters.</extracomment>
        <translation>&amp;Podejrzyj</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>A button: ends the program. Room: 81 px, about 10 characters.</extracomment>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Green light.</source>
        <extracomment>Told to a screen reader as the preview&apos;s light turns green.</extracomment>
        <translation>Zielone światło.</translation>
    </message>
    <message>
        <source>Amber light.</source>
        <extracomment>Told to a screen reader as the preview&apos;s light turns amber: time is nearly up.</extracomment>
        <translation>Żółte światło.</translation>
    </message>
    <message>
        <source>Red light.</source>
        <extracomment>Told to a screen reader as the preview&apos;s light turns red: the last moments.</extracomment>
        <translation>Czerwone światło.</translation>
    </message>
    <message>
        <source>face down</source>
        <extracomment>What a screen reader reads a slot as: where it stands, then this or the picture it shows.</extracomment>
        <translation>zakryte</translation>
    </message>
    <message>
        <source>%1, %2, matched</source>
        <extracomment>A slot whose pair has been found, as a screen reader reads it: %1 where it stands, %2 what it shows.</extracomment>
        <translation>%1, %2, para znaleziona</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Where a slot stands and what it shows, as a screen reader reads it.
----------
The level marker as a screen reader reads it: its name, then what it shows.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>A board of 42 slots, 7 columns by 6 rows, hides 21 pairs of pictures. Click a slot to turn it face up.</source>
        <extracomment>What a screen reader says the game window is.</extracomment>
        <translation>Plansza z 42 polami, w 7 kolumnach i 6 rzędach, kryje 21 par obrazków. Kliknij pole, aby je odkryć.</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <extracomment>Where a slot of the board stands, as a screen reader says it; it may begin a line, where its first letter is made a capital.</extracomment>
        <translation>rząd %1, kolumna %2</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <extracomment>The game window&apos;s title: the game&apos;s name.</extracomment>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>Go light</source>
        <extracomment>The preview&apos;s traffic light, green: a screen reader&apos;s name for it.</extracomment>
        <translation>Zielone światło</translation>
    </message>
    <message>
        <source>Caution light</source>
        <extracomment>The preview&apos;s traffic light, amber.</extracomment>
        <translation>Żółte światło</translation>
    </message>
    <message>
        <source>Stop light</source>
        <extracomment>The preview&apos;s traffic light, red.</extracomment>
        <translation>Czerwone światło</translation>
    </message>
    <message>
        <source>Level</source>
        <extracomment>The level marker, which shows how short the preview has grown.</extracomment>
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Game over in %1 seconds. Score %2. %3</source>
        <extracomment>Told as the last pair is found, after that turn&apos;s news: %1 the game&apos;s length in seconds (always with two decimals), %2 the score and %3 the rating.</extracomment>
        <translation>Gra skończona w %1 sekundy. Wynik %2. %3</translation>
    </message>
    <message>
        <source>Level marker, %1.</source>
        <extracomment>Told to a screen reader as a level marker shows: what it shows.</extracomment>
        <translation>Znacznik poziomu, %1.</translation>
    </message>
    <message>
        <source>%1, %2.</source>
        <extracomment>Told as a slot turns face up: what it shows first, the news, then where it stands. Commas and full stops only: a speech server reads other marks out as words.</extracomment>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>Pair, %1, %2 of 21.</source>
        <extracomment>Told as a pair is found: its picture, and how many pairs of 21 are found.</extracomment>
        <translation>Para, %1, %2 z 21.</translation>
    </message>
    <message>
        <source>No match, %1, %2.</source>
        <extracomment>Told as two slots turn back face down: the two pictures they showed.</extracomment>
        <translation>Brak pary, %1, %2.</translation>
    </message>
    <message>
        <source>Game clock started.</source>
        <extracomment>Told as the first slot turns up and the game&apos;s clock starts.</extracomment>
        <translation>Zegar gry ruszył.</translation>
    </message>
    <message>
        <source>Sneak preview for %1 seconds, every face up.</source>
        <extracomment>Told as a preview starts whose length has a half: %1 is 34.5, 33.5, ... 10.5, written with your decimal separator (the form a fraction takes, where your language has one).</extracomment>
        <translation>Podgląd na %1 sekundy, wszystkie obrazki odkryte.</translation>
    </message>
    <message>
        <source>Preview over, every slot face down.</source>
        <extracomment>Told as the preview ends.</extracomment>
        <translation>Koniec podglądu, wszystkie pola zakryte.</translation>
    </message>
    <message>
        <source>New game, every slot face down.</source>
        <extracomment>Told as Restart deals a new game.</extracomment>
        <translation>Nowa gra, wszystkie pola zakryte.</translation>
    </message>
    <message>
        <source>Welcome to Tavrin</source>
        <extracomment>The hint line as the board first shows. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Witaj w grze Tavrin</translation>
    </message>
    <message>
        <source>Click to Reveal Piece : Two alike=1 Match</source>
        <extracomment>The hint line over a slot of the board: a click turns it face up; two alike make one match. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Kliknij, by odkryć obrazek: dwa takie same = para</translation>
    </message>
    <message>
        <source>Sneak Preview of Game Pieces</source>
        <extracomment>The hint line over the Tease button, which shows every piece for a while (the sneak preview). Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Szybki podgląd wszystkich obrazków</translation>
    </message>
    <message>
        <source>Preview lasts while Light is Visible</source>
        <extracomment>The hint line over the traffic light the preview shows: the preview ends as the light goes out. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Podgląd trwa, dopóki widać światła</translation>
    </message>
    <message>
        <source>Stop this Game and Reset Pieces</source>
        <extracomment>The hint line over the Restart button: it ends the game and deals a new one. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Przerwij grę i rozłóż obrazki od nowa</translation>
    </message>
    <message>
        <source>Leave This Program</source>
        <extracomment>The hint line over the Exit button: it ends the program. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Zamknij program</translation>
    </message>
    <message>
        <source>Game Began at This Time</source>
        <extracomment>The hint line over the start time: the time of day the game&apos;s clock started. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Godzina rozpoczęcia gry</translation>
    </message>
    <message>
        <source>Game was Completed at This Time</source>
        <extracomment>The hint line over the stop time: the time of day the last pair was found. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Godzina zakończenia gry</translation>
    </message>
    <message>
        <source>Matches or The Final Score (DBL click=No Beep)</source>
        <extracomment>The hint line over the score: the pairs found so far or, after the game, the final score; a double click there turns the match beep off. Room: the hint line, 470 px (about 50 characters).</extracomment>
        <translation>Znalezione pary lub wynik (dwuklik wycisza sygnał)</translation>
    </message>
    <message numerus="yes">
        <source>Sneak preview for %n seconds, every face up.</source>
        <comment>whole seconds</comment>
        <extracomment>Told as a preview of whole seconds starts: %n is 35, 34, ... down to 10. The preview of a half second more has its own line.</extracomment>
        <translation>
            <numerusform>Podgląd na %n sekundę, wszystkie obrazki odkryte.</numerusform>
            <numerusform>Podgląd na %n sekundy, wszystkie obrazki odkryte.</numerusform>
            <numerusform>Podgląd na %n sekund, wszystkie obrazki odkryte.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 seconds. Score %2. %3</source>
        <extracomment>The message at the end of a game, as a screen reader names it: %1 the seconds (always with two decimals), %2 the score, %3 the rating. Said first as the message comes up, so the news first: commas and full stops only.</extracomment>
        <translation>%1 sekundy. Wynik %2. %3</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a heading and its value</comment>
        <extracomment>A value as a screen reader reads it: the heading over its box (%1), then what the box shows (%2), as in &quot;Start Time, 10 58 58 PM&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>tavrin: no display to open a window on</source>
        <extracomment>On standard error, where the game is started with no display to show on; the next line goes on from it. Keep &quot;tavrin:&quot; as it is.</extracomment>
        <translation>tavrin: nie ma ekranu, na którym można otworzyć okno</translation>
    </message>
    <message>
        <source>tavrin: cannot open the display %1 (%2)</source>
        <extracomment>%1: the display&apos;s name, %2 the variable that named it (DISPLAY or WAYLAND_DISPLAY).</extracomment>
        <translation>tavrin: nie można otworzyć ekranu %1 (%2)</translation>
    </message>
    <message>
        <source>; start it from a desktop session, or without one as: xvfb-run %1 (xvfb-run comes with the package xvfb)
</source>
        <extracomment>Goes on from the line before; %1 is the program as it was started. xvfb is the name of Debian&apos;s package, which a player without xvfb-run installs: keep it as it is.</extracomment>
        <translation>; uruchom grę w sesji graficznej, a bez niej tak: xvfb-run %1 (xvfb-run jest w pakiecie xvfb)
</translation>
    </message>
    <message>
        <source>tavrin: %1</source>
        <extracomment>%1: Qt&apos;s own words, in English, for why no window could open.</extracomment>
        <translation>tavrin: %1</translation>
    </message>
    <message>
        <source>; install qt6-wayland, or run it on X11 with QT_QPA_PLATFORM=xcb</source>
        <extracomment>Goes on from the line before.</extracomment>
        <translation>; zainstaluj qt6-wayland albo uruchom grę pod X11 z QT_QPA_PLATFORM=xcb</translation>
    </message>
    <message>
        <source>tavrin: no Wayland compositor answers at %1; the game runs on X11
</source>
        <extracomment>%1: the Wayland display&apos;s name.</extracomment>
        <translation>tavrin: żaden kompozytor Waylanda nie odpowiada pod %1; gra działa pod X11
</translation>
    </message>
</context>
</TS>
