/*
 * Describes the events through two layers of macros that produce nothing until another file
 * expands them. KV4_MP_EVENTS hands a row per event to the macro it is given, and the row names a
 * KV4_MP_F macro that hands the event's fields, in wire order, to a second one. The event factory
 * makes its switch from the rows, and mpeventinfo.cpp makes a field array per event and a table
 * looked up by id. A changed field list of a Landed class has to be matched by hand in that
 * class's Read and Write.
 */
#pragma once
// The vocabulary of the session: every event by type id, its class, the way it travels and its
// fields in wire order, each as F(kind, member, default). The classes marked Made are generated
// from their row (mpmadeevents.h); the Landed ones live beside the code that sends them and
// the row only describes their wire form, which the tests hold them to.
//
// E(id, class, direction, built, fields)

#define KV4_MP_F0(F) F(Player, mPlayer, -1)
// A default must have no comma outside parentheses. Braces do not shield one from the
// preprocessor: {0, 0} would count as two arguments, while {} and a call such as mpfield::White()
// count as one.
#define KV4_MP_F1(F) F(Bytes, mStates, {})
// The same two fields as row 75, written out in both, so a change here does not reach the other.
#define KV4_MP_F2(F) F(Int32, mObjectId, -1) F(DictWide, mPrototype, {})
#define KV4_MP_F3(F) F(Int32, mTypeBit, 0) F(Int32, mActorId, -1) F(Bool, mIdFlag, false)
#define KV4_MP_F4(F) F(Int32, mActorId, -1)
#define KV4_MP_F5(F) F(Int32, mNumber, 0) F(Vector, mPosition, {}) F(DictWide, mNameId, {})
#define KV4_MP_F6(F) F(DictWide, mNameId, {})
#define KV4_MP_F7(F) F(Int32, mNumber, 0) F(Bool, mSucceeded, false) F(Int32, mPoints, 0)
// What mPosition means depends on mTargetId before it: with an id of 0 or more it is an offset
// from that actor, with -1 it is used as it stands. MPCommandEvent::Execute does the adding.
#define KV4_MP_F8(F) F(Text, mCommand, {}) F(Int32, mTargetId, -1) F(Vector, mPosition, {}) F(Int32, mChild, -1)
#define KV4_MP_F9(F) F(IdList, mIds, {})
// A Custom field stands for content the row does not spell out. It still has a name, which tells
// it from the nameless closing entry of the field array: here the array has two entries and
// fieldCount is 1.
#define KV4_MP_F10(F) F(Custom, mOrder, {})
#define KV4_MP_F11(F) F(Int32, mUnitKind, 0)
#define KV4_MP_F12(F) F(Vector, mPosition, {})
// A row has no notion of an array, so the four pings are four fields. As UInt16 each holds 0 to
// 65535; a larger value does not fit.
#define KV4_MP_F13(F) F(Double, mTime, 0.0) F(UInt16, mPing0, 0) F(UInt16, mPing1, 0) F(UInt16, mPing2, 0) F(UInt16, mPing3, 0)
#define KV4_MP_F14(F) F(Double, mTime, 0.0)
// The default of mReceiver is -2, not the -1 that the Player fields use.
#define KV4_MP_F15(F) F(Receiver, mReceiver, -2) F(Colour, mColour, mpfield::White()) F(Dict, mTextId, {})
#define KV4_MP_F16(F) F(Dict, mSample, {}) F(Bool, mLooping, false) F(Int32, mHandle, -1)
// Row 16 with mPosition put in after the sample, not at the end, so the two lists differ on the
// wire from their second field on.
#define KV4_MP_F17(F) F(Dict, mSample, {}) F(Vector, mPosition, {}) F(Bool, mLooping, false) F(Int32, mHandle, -1)
// Carries no sample, only the handle; rows 16, 17 and 19 carry a sample and a handle together.
#define KV4_MP_F18(F) F(Int32, mHandle, -1) F(Vector, mPosition, {}) F(Bool, mLooping, false)
// mSample and mFollowUp are of one kind. Swapped on one side they would still read without an
// error, but each would arrive as the other.
#define KV4_MP_F19(F) F(Dict, mSample, {}) F(Dict, mFollowUp, {}) F(Vector, mPosition, {}) F(Int32, mHandle, -1)
#define KV4_MP_F20(F) F(Int32, mHandle, -1)
#define KV4_MP_F21(F) F(Dict, mVideo, {})
#define KV4_MP_F22(F) F(Int32, mHours, 0) F(Int32, mMinutes, 0) F(Int32, mSeconds, 0)
#define KV4_MP_F23(F) F(Float, mDuration, 0.0f) F(Float, mStrength, 0.0f)
#define KV4_MP_F24(F) F(Float, mLevel, 0.0f)
#define KV4_MP_F25(F) F(Int32, mMoney, 0)
// Three fields of one kind, told apart by order alone: 14:05:30 travels as 14, 5, 30.
#define KV4_MP_F26(F) F(Int32, mTotal, 0) F(Int32, mGained, 0) F(DictWide, mNameId, {})
// MPOnPlayerDisconnectedEvent writes and reads in just this order, the text first and at most 255
// long.
#define KV4_MP_F27(F) F(Text, mTextId, {}) F(Player, mPlayer, -1)
// The enabling carries the pose as a matrix; the disabling only its flag.
#define KV4_MP_F28(F) F(Int32, mObjectId, -1) F(Bool, mFlag, false) F(Vector, mPosition, {}) F(Matrix, mRotation, {})
// The first two fields of row 28, without the pose.
#define KV4_MP_F29(F) F(Int32, mObjectId, -1) F(Bool, mFlag, false)
#define KV4_MP_F30(F) F(Int32, mObjectId, -1)
#define KV4_MP_F31(F) F(Int32, mObjectId, -1)
// The rotation is of kind Rotation here and of kind Matrix in row 28, so the two poses are not
// interchangeable on the wire.
#define KV4_MP_F32(F) F(Int32, mObjectId, -1) F(Vector, mPosition, {}) F(Rotation, mRotation, {})
#define KV4_MP_F33(F) F(Int32, mObjectId, -1)
#define KV4_MP_F34(F) F(Int32, mObjectId, -1) F(Vector, mForce, {})
// Two vectors in a row: the force comes first, then the point.
#define KV4_MP_F35(F) F(Int32, mObjectId, -1) F(Int32, mBody, -1) F(Vector, mForce, {}) F(Vector, mPoint, {})
#define KV4_MP_F36(F) F(Int32, mObjectId, -1)
#define KV4_MP_F37(F) F(Int32, mObjectId, -1)
#define KV4_MP_F38(F) F(Int32, mVehicleId, -1) F(Dict, mAnimation, {})
#define KV4_MP_F39(F) F(Int32, mVehicleId, -1) F(Int32, mLoadId, -1)
#define KV4_MP_F40(F) F(Int32, mVehicleId, -1) F(Int32, mLoadId, -1)
// The abort rows 41, 42, 45 and 46 name the vehicle alone; the start rows 39, 40, 43 and 44 name
// the load after it.
#define KV4_MP_F41(F) F(Int32, mVehicleId, -1)
#define KV4_MP_F42(F) F(Int32, mVehicleId, -1)
#define KV4_MP_F43(F) F(Int32, mVehicleId, -1) F(Int32, mLoadId, -1)
#define KV4_MP_F44(F) F(Int32, mVehicleId, -1) F(Int32, mLoadId, -1)
#define KV4_MP_F45(F) F(Int32, mVehicleId, -1)
#define KV4_MP_F46(F) F(Int32, mVehicleId, -1)
#define KV4_MP_F47(F) F(Int32, mVehicleId, -1) F(Bool, mAlternative, false)
#define KV4_MP_F48(F) F(Int32, mVehicleId, -1)
#define KV4_MP_F49(F) F(Int32, mVehicleId, -1) F(Int32, mDoorType, 0) F(Float, mValue, 0.0f) F(Int32, mReferenceId, -1)
// Shares the list of row 49, so a field added there changes both events at once. An event that
// needs a field of its own must first get its own list.
#define KV4_MP_F50(F) KV4_MP_F49(F)
#define KV4_MP_F51(F) F(Int32, mVehicleId, -1)
// A UInt8 holds 0 to 255, so the default 255 is the highest value it can carry.
#define KV4_MP_F52(F) F(Int32, mVehicleId, -1) F(UInt8, mLightState, 255)
#define KV4_MP_F53(F) F(Player, mPlayer, -1)
// No fields: the event is its type id and nothing more. Its field array holds just the closing
// entry, and fieldCount comes out as 0.
#define KV4_MP_F54(F)
#define KV4_MP_F55(F) F(Float, mSpeed, 1.0f)
// The score is followed by two texts of one kind, so their order is what tells the end text from
// the second one.
#define KV4_MP_F56(F) F(Int32, mScore, -1) F(Wide, mEndTextId, {}) F(Wide, mSecondText, {})
#define KV4_MP_F57(F) F(Int32, mVehicleId, -1)
// Three ids of one kind in the order person, connected object, hose; a swap would read without an
// error and name the wrong objects.
#define KV4_MP_F58(F) F(Int32, mPersonId, -1) F(Int32, mConnectedId, -1) F(Int32, mHoseId, -1)
#define KV4_MP_F59(F) F(Int32, mHoseId, -1)
#define KV4_MP_F60(F) F(Vector, mPosition, {})
// The buy and sell requests to the host carry the department as a full Wide text, whereas the
// host's four list changes in rows 63 to 66 use DictWide. The two forms must not be mixed up when
// a row is copied.
#define KV4_MP_F61(F) F(Wide, mDepartment, {}) F(Int32, mEntry, -1)
#define KV4_MP_F62(F) KV4_MP_F61(F)
// Rows 64 to 66 take this list over, so the four events keep one wire form and differ by type id
// only.
#define KV4_MP_F63(F) F(DictWide, mDepartment, {}) F(Int32, mEntry, -1)
#define KV4_MP_F64(F) KV4_MP_F63(F)
#define KV4_MP_F65(F) KV4_MP_F63(F)
#define KV4_MP_F66(F) KV4_MP_F63(F)
// The order in which MPHelloEvent writes and reads. Version, modification, checksum and password
// are all compared in its Check, so a field moved on one side only would end in a failed read or a
// wrong refusal.
#define KV4_MP_F67(F)                                                                           \
  F(Wide, mPlayerName, {}) F(Wide, mPassword, {}) F(Wide, mModification, {}) F(UInt32, mChecksum, 0) \
      F(Text, mVersionMajor, {}) F(Text, mVersionMinor, {}) F(Text, mVersionType, {})
// MPDisconnectionReasonEvent refuses a text longer than 255 when it reads this field.
#define KV4_MP_F68(F) F(Text, mTextId, {})
// The name and the ready flag follow only for an occupied entry.
#define KV4_MP_F69(F) F(Custom, mEntry, {})
#define KV4_MP_F70(F) F(Wide, mServerName, {})
#define KV4_MP_F71(F) F(Bool, mReady, false)
// Two numbers of one kind, the map's kind before the players.
#define KV4_MP_F72(F) F(Int32, mKind, -1) F(Int32, mPlayers, 0)
#define KV4_MP_F73(F)
#define KV4_MP_F74(F)
#define KV4_MP_F75(F) F(Int32, mObjectId, -1) F(DictWide, mPrototype, {})
#define KV4_MP_F76(F) F(Wide, mText, {})
// The client's line in row 76 has no sender; on the way to the clients the name is put in front of
// the text.
#define KV4_MP_F77(F) F(Wide, mSender, {}) F(Wide, mText, {})
// The weather's state travels as a plain wide text.
#define KV4_MP_F78(F) F(Wide, mState, {})
#define KV4_MP_F79(F) F(Int32, mEffectId, -1) F(Dict, mEffect, {}) F(Vector, mPosition, {}) F(Rotation, mRotation, {})
#define KV4_MP_F80(F) F(Int32, mEffectId, -1)
// The size goes before the growth; both are floats, so only the order separates them.
#define KV4_MP_F81(F) F(Int32, mPersonId, -1) F(Vector, mPosition, {}) F(Float, mSize, 0.0f) F(Float, mGrowth, 0.0f) F(Bool, mFullSize, false)
#define KV4_MP_F82(F) F(Int32, mObjectId, -1) F(Int32, mHandle, -1)
#define KV4_MP_F83(F) F(Int32, mObjectId, -1) F(Int32, mHandle, -1)
// The player comes first and has the kind Player, so its index is subject to the range that kind
// allows, while mLevel is a plain Int32.
#define KV4_MP_F84(F) F(Int32, mStep, -1)
#define KV4_MP_F85(F) F(Player, mPlayer, -1) F(Int32, mLevel, -1)
#define KV4_MP_F86(F) F(Player, mPlayer, -1)
#define KV4_MP_F87(F) F(Text, mRanking, {})
#define KV4_MP_F88(F)
#define KV4_MP_F89(F)
#define KV4_MP_F90(F)
// The default of -1 asks for no wait: MPLeaveCarEvent::Execute pushes a wait only for a value
// above 0.
#define KV4_MP_F91(F) F(Int32, mPersonId, -1) F(Float, mWait, -1.0f)
#define KV4_MP_F92(F) F(Float, mX, 0.0f) F(Float, mY, 0.0f)
// The two floats of row 92 with the player added after them. Row 92 needs none, since the host
// knows the sender from the batch.
#define KV4_MP_F93(F) F(Float, mX, 0.0f) F(Float, mY, 0.0f) F(Player, mPlayer, -1)
#define KV4_MP_F94(F) F(Int32, mObjectId, -1)
#define KV4_MP_F95(F) F(Int32, mObjectId, -1) F(Int32, mSecondId, -1)
#define KV4_MP_F96(F) F(Int32, mObjectId, -1)
#define KV4_MP_F97(F) F(Int32, mObjectId, -1)
// Like row 49, but the door is named by a Wide text instead of a number; the value and the
// reference id follow in the same order.
#define KV4_MP_F98(F) F(Int32, mVehicleId, -1) F(Wide, mDoor, {}) F(Float, mValue, 0.0f) F(Int32, mReferenceId, -1)
#define KV4_MP_F99(F) KV4_MP_F98(F)
// The enabled flag travels as a byte.
#define KV4_MP_F100(F) F(Int32, mObjectId, -1) F(Int32, mChild, -1) F(UInt8, mEnabled, 0)

// Rows must run from 0 to 100 in order without a gap, because GetEventInfo uses the id as an index
// and answers null when the row found there has another id. With rows 8 and 9 swapped, both
// lookups would give null. The id must be a plain number, as it is pasted into names such as
// kFields8. Direction and build are read from their spelling: 'T' and then 'H' as the third letter
// means to the host, and a first letter 'M' means made. A new row also needs the count of 101, the
// upper limit of 100 and kMaxType raised.
#define KV4_MP_EVENTS(E)                                                          \
  E(0, MPSetClientIdEvent, ToClients, Landed, KV4_MP_F0)                          \
  E(1, MPObjectDataEvent, ToClients, Landed, KV4_MP_F1)                           \
  E(2, MPCreateObjectEvent, ToClients, Landed, KV4_MP_F2)                         \
  E(3, MPCreateActorEvent, ToClients, Landed, KV4_MP_F3)                          \
  E(4, MPRemoveObjectEvent, ToClients, Landed, KV4_MP_F4)                         \
  E(5, MPShowFreeplayEvent, ToClients, Made, KV4_MP_F5)                           \
  E(6, MPShowFreeplayEventFailedEvent, ToClients, Made, KV4_MP_F6)                \
  E(7, MPFinishFreeplayEvent, ToClients, Made, KV4_MP_F7)                         \
  E(8, MPCommandEvent, ToHost, Made, KV4_MP_F8)                                   \
  E(9, MPSelectionChangedEvent, ToHost, Landed, KV4_MP_F9)                        \
  E(10, MPOrderEvent, ToHost, Landed, KV4_MP_F10)                                 \
  E(11, MPAckOrderEvent, ToClients, Landed, KV4_MP_F11)                           \
  E(12, MPCameraMovedEvent, ToHost, Landed, KV4_MP_F12)                           \
  E(13, MPPingEvent, ToClients, Landed, KV4_MP_F13)                               \
  E(14, MPAckPingEvent, ToHost, Landed, KV4_MP_F14)                               \
  E(15, MPGameMessageEvent, ToClients, Made, KV4_MP_F15)                          \
  E(16, MPPlaySample2dEvent, ToClients, Made, KV4_MP_F16)                         \
  E(17, MPPlaySample3dEvent, ToClients, Made, KV4_MP_F17)                         \
  E(18, MPPlaySample3dByRefEvent, ToClients, Made, KV4_MP_F18)                    \
  E(19, MPPlaySample3dAndReplaceEvent, ToClients, Made, KV4_MP_F19)               \
  E(20, MPStopSampleEvent, ToClients, Made, KV4_MP_F20)                           \
  E(21, MPPlaySupervisorVideo, ToClients, Made, KV4_MP_F21)                       \
  E(22, MPUpdateSceneTimeEvent, ToClients, Landed, KV4_MP_F22)                    \
  E(23, MPStartCamShakeEvent, ToClients, Made, KV4_MP_F23)                        \
  E(24, MPFreeplayMusicLevel, ToClients, Made, KV4_MP_F24)                        \
  E(25, MPFreeplayMoneyLeft, ToClients, Made, KV4_MP_F25)                         \
  E(26, MPFreeplayScore, ToClients, Made, KV4_MP_F26)                             \
  E(27, MPOnPlayerDisconnectedEvent, ToClients, Landed, KV4_MP_F27)               \
  E(28, MPEnablePhysicsEvent, ToClients, Landed, KV4_MP_F28)                      \
  E(29, MPDisablePhysicsEvent, ToClients, Landed, KV4_MP_F29)                     \
  E(30, MPEnablePhysicsObjectEvent, ToClients, Landed, KV4_MP_F30)                \
  E(31, MPDisablePhysicsObjectEvent, ToClients, Landed, KV4_MP_F31)               \
  E(32, MPFreezePhysicsEvent, ToClients, Landed, KV4_MP_F32)                      \
  E(33, MPUnfreezePhysicsEvent, ToClients, Landed, KV4_MP_F33)                    \
  E(34, MPApplyForceEvent, ToClients, Landed, KV4_MP_F34)                         \
  E(35, MPApplyBodyForceEvent, ToClients, Landed, KV4_MP_F35)                     \
  E(36, MPStartParticleEffectEvent, ToClients, Landed, KV4_MP_F36)                \
  E(37, MPStopParticleEffectEvent, ToClients, Landed, KV4_MP_F37)                 \
  E(38, MPPlayDLKBasketAnimEvent, ToClients, Landed, KV4_MP_F38)                  \
  E(39, MPStartTFMBUploadEvent, ToClients, Landed, KV4_MP_F39)                    \
  E(40, MPStartTFMBUnloadEvent, ToClients, Landed, KV4_MP_F40)                    \
  E(41, MPAbortTFMBUploadEvent, ToClients, Landed, KV4_MP_F41)                    \
  E(42, MPAbortTFMBUnloadEvent, ToClients, Landed, KV4_MP_F42)                    \
  E(43, MPStartTRLUploadEvent, ToClients, Landed, KV4_MP_F43)                     \
  E(44, MPStartTRLUnloadEvent, ToClients, Landed, KV4_MP_F44)                     \
  E(45, MPAbortTRLUploadEvent, ToClients, Landed, KV4_MP_F45)                     \
  E(46, MPAbortTRLUnloadEvent, ToClients, Landed, KV4_MP_F46)                     \
  E(47, MPChangeModelAsfEvent, ToClients, Made, KV4_MP_F47)                       \
  E(48, MPStartHeliDustEffectEvent, ToClients, Landed, KV4_MP_F48)                \
  E(49, MPPlayAnimOpenDoorEvent, ToClients, Made, KV4_MP_F49)                     \
  E(50, MPPlayAnimCloseDoorEvent, ToClients, Made, KV4_MP_F50)                    \
  E(51, MPAddRifleToGetawayCarEvent, ToClients, Landed, KV4_MP_F51)               \
  E(52, MPPlayRwLightAnimationEvent, ToClients, Landed, KV4_MP_F52)               \
  E(53, MPSetActivePlayerEvent, ToClients, Landed, KV4_MP_F53)                    \
  E(54, MPNextActivePlayerEvent, ToHost, Landed, KV4_MP_F54)                      \
  E(55, MPChangeSpeedEvent, ToClients, Landed, KV4_MP_F55)                        \
  E(56, MPMatchFinishedEvent, ToClients, Made, KV4_MP_F56)                        \
  E(57, MPExplodeVehicleEvent, ToClients, Landed, KV4_MP_F57)                     \
  E(58, MPAddFirehoseEvent, ToClients, Landed, KV4_MP_F58)                        \
  E(59, MPRemoveFirehoseEvent, ToClients, Landed, KV4_MP_F59)                     \
  E(60, MPReportCommandPosEvent, ToHost, Landed, KV4_MP_F60)                      \
  E(61, MPBuyVehicleEvent, ToHost, Made, KV4_MP_F61)                              \
  E(62, MPSellVehicleEvent, ToHost, Made, KV4_MP_F62)                             \
  E(63, MPVehicleOrderedEvent, ToClients, Made, KV4_MP_F63)                       \
  E(64, MPVehicleReturnedEvent, ToClients, Made, KV4_MP_F64)                      \
  E(65, MPVehicleBoughtEvent, ToClients, Made, KV4_MP_F65)                        \
  E(66, MPVehicleSoldEvent, ToClients, Made, KV4_MP_F66)                          \
  E(67, MPHelloEvent, ToHost, Landed, KV4_MP_F67)                                 \
  E(68, MPDisconnectionReasonEvent, ToClients, Landed, KV4_MP_F68)                \
  E(69, MPLobbyAnnouncementEvent, ToClients, Landed, KV4_MP_F69)                  \
  E(70, MPLobbyServerNameEvent, ToClients, Landed, KV4_MP_F70)                    \
  E(71, MPLobbyReadyStateEvent, ToHost, Landed, KV4_MP_F71)                       \
  E(72, MPLoadMapEvent, ToClients, Landed, KV4_MP_F72)                            \
  E(73, MPMapLoadedEvent, ToHost, Landed, KV4_MP_F73)                             \
  E(74, MPStartMatchEvent, ToClients, Landed, KV4_MP_F74)                         \
  E(75, MPChangePrototypeEvent, ToClients, Landed, KV4_MP_F75)                    \
  E(76, MPReportChatEvent, ToHost, Landed, KV4_MP_F76)                            \
  E(77, MPChatEvent, ToClients, Landed, KV4_MP_F77)                               \
  E(78, MPChangeWeatherEvent, ToClients, Landed, KV4_MP_F78)                      \
  E(79, MPRunParticleEffectEvent, ToClients, Landed, KV4_MP_F79)                  \
  E(80, MPRemoveParticleEffectEvent, ToClients, Landed, KV4_MP_F80)               \
  E(81, MPAddBloodspotEvent, ToClients, Landed, KV4_MP_F81)                       \
  E(82, MPAttachSoundEvent, ToClients, Landed, KV4_MP_F82)                        \
  E(83, MPUnattachSoundEvent, ToClients, Landed, KV4_MP_F83)                      \
  E(84, MPSyncEvent, ToClients, Landed, KV4_MP_F84)                               \
  E(85, MPReportAwardsEvent, ToClients, Landed, KV4_MP_F85)                       \
  E(86, MPReportAwardReceptionEvent, ToClients, Landed, KV4_MP_F86)               \
  E(87, MPPublishScoreEvent, ToClients, Made, KV4_MP_F87)                         \
  E(88, MPScoreNotPublished, ToClients, Made, KV4_MP_F88)                         \
  E(89, MPNetworkPausedEvent, ToHost, Landed, KV4_MP_F89)                         \
  E(90, MPNetworkResumedEvent, ToHost, Landed, KV4_MP_F90)                        \
  E(91, MPLeaveCarEvent, ToHost, Made, KV4_MP_F91)                                \
  E(92, MPReportRadarPingEvent, ToHost, Landed, KV4_MP_F92)                       \
  E(93, MPAddRadarPingEvent, ToClients, Landed, KV4_MP_F93)                       \
  E(94, MPRemoveFromSelectionEvent, ToClients, Landed, KV4_MP_F94)                \
  E(95, MPAddToSelectionHintEvent, ToClients, Landed, KV4_MP_F95)                 \
  E(96, MPPauseParticleEffectEvent, ToClients, Landed, KV4_MP_F96)                \
  E(97, MPResumeParticleEffectEvent, ToClients, Landed, KV4_MP_F97)               \
  E(98, MPPlayAnimOpenDoorByNameEvent, ToClients, Made, KV4_MP_F98)               \
  E(99, MPPlayAnimCloseDoorByNameEvent, ToClients, Made, KV4_MP_F99)              \
  E(100, MPChildEnabledEvent, ToClients, Landed, KV4_MP_F100)
