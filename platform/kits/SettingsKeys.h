#pragma once
// Names of the settings the platform layer and the start-up read. The one
// documented list of every key with its default and meaning is
// resources/settings.defaults.json; every part of the program adds the keys
// it reads there. None of these values is ever logged.

namespace platform::keys {

// The service's addresses (both end with "/"); --api-base and --log-base set them.
inline constexpr char kApiBase[] = "api.base";
inline constexpr char kLogBase[] = "log.base";

// Push-notification kit.
inline constexpr char kPushAppKey[] = "push.appKey";              // 24 hexadecimal digits
inline constexpr char kPushChannel[] = "push.channel";            // "Publish channel"
inline constexpr char kPushProduction[] = "push.production";      // true
inline constexpr char kPushInboxDir[] = "push.inboxDir";          // "" = <data dir>/push-inbox
inline constexpr char kPushPollInterval[] = "push.pollInterval";  // seconds
inline constexpr char kPushDeliverToken[] = "push.deliverDeviceToken";
inline constexpr char kPushMaxMessagesPerLook[] = "push.maxMessagesPerLook";
inline constexpr char kPushMaxBytesPerLook[] = "push.maxBytesPerLook";
inline constexpr char kPushMaxRejectedFiles[] = "push.maxRejectedFiles";
inline constexpr char kPushMaxRejectedBytes[] = "push.maxRejectedBytes";

// Map and location kit.
inline constexpr char kMapKey[] = "map.key";  // 24 letters and digits
inline constexpr char kLocationServicesEnabled[] = "location.servicesEnabled";
inline constexpr char kLocationAuthorizationStatus[] = "location.authorizationStatus";
inline constexpr char kLocationLatitude[] = "location.latitude";
inline constexpr char kLocationLongitude[] = "location.longitude";
inline constexpr char kLocationPlace[] = "location.place";    // {"province","city","district"}
inline constexpr char kLocationPlaces[] = "location.places";  // extra geocoding table rows
inline constexpr char kLocationFixDelay[] = "location.fixDelay";

// Social-sharing kit (the same key starts the usage-statistics kit).
inline constexpr char kShareAppKey[] = "share.appKey";  // 24 hexadecimal digits
inline constexpr char kShareWechatAppId[] = "share.wechatAppId";
inline constexpr char kShareWechatAppSecret[] = "share.wechatAppSecret";
inline constexpr char kShareQQAppId[] = "share.qqAppId";
inline constexpr char kShareQQAppKey[] = "share.qqAppKey";
inline constexpr char kShareURL[] = "share.url";
inline constexpr char kShareSinaRedirectURL[] = "share.sinaRedirectURL";
inline constexpr char kShareWechatInstalled[] = "share.wechatInstalled";
inline constexpr char kShareQQInstalled[] = "share.qqInstalled";
inline constexpr char kShareTargetAnswer[] = "share.targetAnswerCode";
inline constexpr char kShareOutboxDir[] = "share.outboxDir";  // "" = <data dir>/share-outbox
inline constexpr char kShareAccountQQ[] = "share.account.qq";
inline constexpr char kShareAccountWechat[] = "share.account.wechat";

// Image picker and the outgoing addresses.
inline constexpr char kImagePickerFolder[] = "imagePicker.folder";  // "" = <data dir>/Pictures
inline constexpr char kImagePickerChoice[] = "imagePicker.choice";  // file name; "" = the first
inline constexpr char kDeviceHasCamera[] = "device.hasCamera";

// The application store's product sheet.
inline constexpr char kStoreHost[] = "store.host";
inline constexpr char kStoreProductLoadError[] = "store.productLoadError";  // "" = the product loads

}  // namespace platform::keys
