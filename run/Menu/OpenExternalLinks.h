// OpenExternalLinks: the menu's links: the game's store page (the store app, else its web page),
// social pages, the web site, the privacy page and a support e-mail. Every address is a setting of
// the scene object, empty by default; an empty one opens nothing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class OpenExternalLinks : public engine::Behaviour {
public:
    std::string googlePlayWebUrl;        // the full web address of the game's store page
    std::string androidPackageOverride;  // none: the application's own identifier
    std::string storeAppLinkBase;        // the store app's details link, the package follows ("...?id=")
    std::string storeWebBase;  // the store's web address; "/store/apps/details?id=<package>" follows
    std::string instagramUrl;
    std::string facebookUrl;
    std::string twitterUrl;
    std::string youtubeUrl;
    std::string tiktokUrl;
    std::string websiteUrl;
    std::string privacyUrl;
    std::string supportEmail;
    std::string supportSubject;  // what the menu's support button sends
    std::string supportBody;

    void OpenGooglePlay();
    void OpenInstagram() { OpenIfSet(instagramUrl); }
    void OpenFacebook() { OpenIfSet(facebookUrl); }
    void OpenTwitter() { OpenIfSet(twitterUrl); }
    void OpenYouTube() { OpenIfSet(youtubeUrl); }
    void OpenTikTok() { OpenIfSet(tiktokUrl); }
    void OpenWebsite() { OpenIfSet(websiteUrl); }
    void OpenPrivacy() { OpenIfSet(privacyUrl); }
    void EmailSupport(const std::string& subject, const std::string& body);
    // The support button: EmailSupport with the configured subject and body.
    void UI_EmailSupport() { EmailSupport(supportSubject, supportBody); }

    // "" for "", else the text URL-encoded as a query value with every "+" as "%20".
    static std::string EscapeURL(const std::string& s);

private:
    static void OpenIfSet(const std::string& url);
};
