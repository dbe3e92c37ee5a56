<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>The email address you entered is valid.</source>
        <translation>Die eingegebene E-Mail-Adresse ist gültig.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it ended unexpectedly.
This probably means you have used an escaping type character like a '\' as the last character in your email address.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie unerwartet endet.
Vermutlich steht ein Maskierungszeichen wie '\' am Ende der Adresse.</translation>
    </message>
    <message>
        <source>The email address you have entered is not valid because it contains an unexpected comma.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie ein unerwartetes Komma enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie keine echte Adresse wie joe.user@example.org enthält.</translation>
    </message>
    <message>
        <source>Unknown problem with email address</source>
        <translation>Unbekanntes Problem mit der E-Mail-Adresse</translation>
    </message>
    <message>
        <source>The email address you entered is not valid.
It does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig.
Sie enthält keine echte Adresse wie joe.user@example.org.</translation>
    </message>
</context>
</TS>
